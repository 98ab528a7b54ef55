#pragma once
// Host-to-game messages: any thread posts to the inbox, the main thread
// delivers them at the start of the next frame to the named scene object's
// HostMessageReceiver. A message that is too long, not UTF-8, or addressed to
// nobody is dropped with a log line; nothing else happens for it.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/java/HostInbox.h"

namespace velmo::platform {

class Engine;

class HostMessages : public EngineService {
 public:
  // The scene object the host addresses.
  static constexpr std::string_view kGameBridgeObject = "CrossAndroidMgr";

  explicit HostMessages(Engine& engine) : engine_(engine), inbox_(std::make_shared<HostInbox>()) {}
  ~HostMessages() override { inbox_->Close(); }

  // Thread-safe.
  void Post(std::string_view object, std::string_view method, std::string_view arg) {
    inbox_->Post(object, method, arg);
  }
  const std::shared_ptr<HostInbox>& inbox() const { return inbox_; }

  // Called with each frame's messages, as taken from the inbox, before any is delivered.
  using DrainListener = std::function<void(const std::vector<HostMessage>& messages, size_t overflowDropped)>;
  void SetDrainListener(DrainListener l) { drained_ = std::move(l); }

  void OnHostMessages() override;

 private:
  void Deliver(const HostMessage& message);

  Engine& engine_;
  std::shared_ptr<HostInbox> inbox_;
  std::vector<HostMessage> draining_;
  DrainListener drained_;
};

}  // namespace velmo::platform

#pragma once
// Stands between the game and the host's Java bridge while a session is
// recorded: every call goes on to the real bridge, and what it answered (or
// how it failed) goes to the call log. Work posted with runOnUiThread is
// wrapped, so the calls it makes on the UI thread are logged as such.
// The log is shared with that work, which may run on the host's own thread
// after the recorder has gone.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/java/JavaBridge.h"
#include "platform/replay/Recording.h"

namespace velmo::platform::replay {

class HostCallLog {
 public:
  // The frame UI-thread calls are stamped with; the main thread sets it at each frame's start.
  std::atomic<uint64_t> frame{0};

  void Add(HostCallRecord record);
  // The calls logged since the last take, in the order they were made.
  std::vector<HostCallRecord> Take();
  // Later calls are not logged.
  void Close();

 private:
  std::mutex mutex_;
  std::vector<HostCallRecord> pending_;
  bool closed_ = false;
};

// True while work posted through runOnUiThread runs (on whatever thread runs it).
bool OnPostedWork();
// Runs fn as posted work.
void RunAsPostedWork(const std::function<void()>& fn);

class RecordingBridge : public JavaBridge {
 public:
  // mainFrame is read for calls made on the main thread.
  RecordingBridge(JavaBridge& inner, std::shared_ptr<HostCallLog> log, std::function<uint64_t()> mainFrame);

  JavaRef FindClass(std::string_view className) override;
  JavaRef GetStaticObjectField(const JavaRef& javaClass, std::string_view field) override;
  void CallVoid(const JavaRef& target, std::string_view method, Args args) override;
  std::optional<std::string> CallString(const JavaRef& target, std::string_view method, Args args) override;
  bool CallBoolean(const JavaRef& target, std::string_view method, Args args) override;
  using JavaBridge::CallBoolean;
  using JavaBridge::CallString;
  using JavaBridge::CallVoid;

 private:
  void Log(HostCallRecord::Op op, std::string_view name, HostCallRecord::Outcome outcome, std::string text = {});

  JavaBridge& inner_;
  std::shared_ptr<HostCallLog> log_;
  std::function<uint64_t()> mainFrame_;
};

}  // namespace velmo::platform::replay

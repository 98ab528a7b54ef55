#pragma once
// The host during a replay: silent. Every call the game makes is answered
// from the recording, in order, main-thread calls and posted work each in
// their own stream; a call that is not the one recorded next is a divergence.
// Work posted with runOnUiThread waits here and runs at the frame the
// recording ran it (RunDueWork, at the point of the frame where the desktop host runs its own).

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/java/JavaBridge.h"
#include "platform/replay/Recording.h"

namespace velmo::platform::replay {

class ReplayBridge : public JavaBridge {
 public:
  using Diverged = std::function<void(const std::string& what)>;
  ReplayBridge(const std::vector<HostCallRecord>& calls, Diverged diverged);

  // Runs, in order, the posted work whose recorded call ran at or before this frame.
  void RunDueWork(uint64_t frame);
  // What the recording holds that the replay never asked for; empty when nothing.
  std::string Unasked() const;

  JavaRef FindClass(std::string_view className) override;
  JavaRef GetStaticObjectField(const JavaRef& javaClass, std::string_view field) override;
  void CallVoid(const JavaRef& target, std::string_view method, Args args) override;
  std::optional<std::string> CallString(const JavaRef& target, std::string_view method, Args args) override;
  bool CallBoolean(const JavaRef& target, std::string_view method, Args args) override;
  using JavaBridge::CallBoolean;
  using JavaBridge::CallString;
  using JavaBridge::CallVoid;

 private:
  struct Stream {
    std::vector<const HostCallRecord*> calls;
    size_t next = 0;
  };
  // The recorded answer to this call, or null after reporting the divergence.
  const HostCallRecord* Next(HostCallRecord::Op op, std::string_view name);
  JavaRef Ref(const HostCallRecord* r) const;
  static void ThrowIfFailed(const HostCallRecord* r);

  Stream main_, ui_;
  std::deque<JavaRunnable> posted_;
  size_t workRun_ = 0;
  Diverged diverged_;
};

}  // namespace velmo::platform::replay

#pragma once
// Where host-to-game messages wait, posted from any thread. Shared with the
// threads that post, so a late message after the engine has gone finds the
// inbox closed instead of freed memory.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::platform {

struct HostMessage {
  std::string object;
  std::string method;
  std::string arg;
  // Set when the message was refused on arrival; it is only logged.
  std::string rejection;
};

class HostInbox {
 public:
  static constexpr size_t kMaxTextBytes = 4096;
  // A host that floods the game cannot grow the queue without bound.
  static constexpr size_t kMaxPending = 1024;

  // Checks the texts now; a refused message is kept for its log line.
  void Post(std::string_view object, std::string_view method, std::string_view arg);
  // A message whose texts could not even be read.
  void Reject(std::string reason);
  // A message exactly as an earlier TakeAll gave it (its refusal included), and
  // overflow drops to report with the next take: how a recorded session is fed back.
  void Restore(HostMessage message);
  void CountDropped(size_t overflowDropped);
  // Later posts are dropped.
  void Close();

  // Moves every waiting message into out; returns how many were dropped for overflow since the last take.
  size_t TakeAll(std::vector<HostMessage>& out);
  size_t pendingCount() const;

 private:
  void Push(HostMessage message);

  mutable std::mutex mutex_;
  // Whether there is anything to take (messages or drops); set and cleared under
  // the lock, read without it by TakeAll, so a frame with nothing waiting takes no lock.
  std::atomic<bool> waiting_{false};
  std::vector<HostMessage> pending_;
  size_t overflowDropped_ = 0;
  bool closed_ = false;
};

}  // namespace velmo::platform

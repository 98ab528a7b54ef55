/*
 * Collects messages from posting threads under a lock and hands them over in one batch. Post
 * checks the texts and keeps either the message or the reason for refusing it; Post, Reject and
 * Restore all end in Push, which applies the closed state and the size limit. TakeAll empties the
 * queue and the drop count together.
 */
#include "platform/java/HostInbox.h"

#include <utility>

#include "platform/java/Utf.h"

namespace velmo::platform {
namespace {

std::string CheckText(std::string_view what, std::string_view text) {
  if (text.size() > HostInbox::kMaxTextBytes)
    return std::string(what) + " is " + std::to_string(text.size()) + " bytes, over the limit of " +
           std::to_string(HostInbox::kMaxTextBytes);
  if (!IsValidUtf8(text)) return std::string(what) + " is not valid UTF-8";
  return {};
}

}  // namespace

void HostInbox::Post(std::string_view object, std::string_view method, std::string_view arg) {
  HostMessage m;
  // The first text that fails decides the reason, and the three text fields then stay empty.
  for (auto [what, text] : {std::pair{"object name", object}, {"method name", method}, {"argument", arg}}) {
    m.rejection = CheckText(what, text);
    if (!m.rejection.empty()) break;
  }
  if (m.rejection.empty()) {
    m.object = object;
    m.method = method;
    m.arg = arg;
  }
  Push(std::move(m));
}

void HostInbox::Reject(std::string reason) {
  HostMessage m;
  m.rejection = std::move(reason);
  Push(std::move(m));
}

void HostInbox::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  pending_.clear();
}

void HostInbox::Push(HostMessage message) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  waiting_.store(true, std::memory_order_release);
  if (pending_.size() >= kMaxPending) {
    ++overflowDropped_;
    return;
  }
  pending_.push_back(std::move(message));
}

void HostInbox::Restore(HostMessage message) { Push(std::move(message)); }

void HostInbox::CountDropped(size_t overflowDropped) {
  std::lock_guard lock(mutex_);
  overflowDropped_ += overflowDropped;
  // Drops can be waiting with no message queued; without the flag TakeAll would return early and
  // not report them.
  waiting_.store(true, std::memory_order_release);
}

size_t HostInbox::TakeAll(std::vector<HostMessage>& out) {
  // A post that this read just misses keeps its flag set and is found by the next call.
  if (!waiting_.load(std::memory_order_acquire)) {
    out.clear();
    return 0;
  }
  std::lock_guard lock(mutex_);
  // The swap moves no strings and leaves the inbox with out's old buffer, whose contents must then
  // be cleared.
  out.swap(pending_);
  pending_.clear();
  waiting_.store(false, std::memory_order_release);
  return std::exchange(overflowDropped_, 0);
}

size_t HostInbox::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace velmo::platform

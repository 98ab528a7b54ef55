/*
 * Carries batches from the calling thread to the database through inbox_, which mutex_ guards
 * together with the counters. HandOver and Sync raise a count and wake Run, which calls Work to
 * commit and checkpoint; done_ then wakes those who wait. Without a thread, the callers run Work
 * themselves before they return.
 */
#include "platform/prefs/PrefsWriter.h"

#include <utility>

namespace velmo::platform {

PrefsWriter::PrefsWriter(std::unique_ptr<PrefsDatabase> db, bool ownThread) : db_(std::move(db)) {
  if (ownThread) thread_ = std::thread([this] { Run(); });
}

PrefsWriter::~PrefsWriter() {
  Sync();
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so Run cannot miss it between testing its condition and going to sleep.
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

uint64_t PrefsWriter::HandOver(PrefsChanges& batch) {
  uint64_t number;
  {
    std::lock_guard lock(mutex_);
    if (inbox_.empty())
      inbox_.swap(batch);
    else
      MergeNewerInto(inbox_, std::move(batch));
    // Counts hand-overs, not transactions: if batches 4, 5 and 6 merge in the inbox, one commit
    // moves committed_ to 6.
    number = ++handed_;
  }
  if (!thread_.joinable()) {
    std::unique_lock lock(mutex_);
    Work(lock);
    return number;
  }
  wake_.notify_one();
  return number;
}

void PrefsWriter::WaitFor(uint64_t number) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] {
    // The unset failedAt_ is the largest number there is, so without the first test every wait
    // would end at once.
    return committed_.load(std::memory_order_relaxed) >= number || (failedAt_ != UINT64_MAX && failedAt_ >= number);
  });
}

void PrefsWriter::Sync() {
  std::unique_lock lock(mutex_);
  const uint64_t ticket = ++syncsWanted_;
  if (!thread_.joinable()) {
    Work(lock);
    return;
  }
  wake_.notify_one();
  done_.wait(lock, [&] { return syncsDone_ >= ticket; });
}

bool PrefsWriter::holdsUnsaved() {
  std::lock_guard lock(mutex_);
  return !inbox_.empty();
}

std::vector<std::string> PrefsWriter::TakeErrors() {
  std::lock_guard lock(mutex_);
  hasErrors_.store(false, std::memory_order_relaxed);
  return std::exchange(errors_, {});
}

void PrefsWriter::Fail(std::string error) {
  // A full disk fails every frame's retry the same way; say it once until it changes.
  if (error == lastError_) return;
  lastError_ = error;
  errors_.push_back(std::move(error));
  hasErrors_.store(true, std::memory_order_relaxed);
}

// Called with the lock held; releases it around the disk work.
void PrefsWriter::CommitInbox(std::unique_lock<std::mutex>& lock) {
  work_.swap(inbox_);
  // Read before unlocking: batches handed over during the commit are not in work_ and must not
  // count as committed.
  const uint64_t upTo = handed_;
  lock.unlock();
  std::string error = db_->Commit(work_);
  failedOnLock_.store(!error.empty() && db_->lastFailureWasBusy(), std::memory_order_relaxed);
  lock.lock();
  // The waiters cannot test their conditions until the lock is released, by which time the outcome
  // is recorded.
  done_.notify_all();
  if (error.empty()) {
    work_.clear();
    lastError_.clear();
    committed_.store(upTo, std::memory_order_release);
    return;
  }
  // Keep the batch for the next attempt; anything handed over meanwhile is newer.
  MergeNewerInto(work_, std::move(inbox_));
  inbox_.swap(work_);
  failedAt_ = handed_;
  Fail("prefs: cannot save settings (will retry): " + error);
}

bool PrefsWriter::Work(std::unique_lock<std::mutex>& lock) {
  if (syncsWanted_ > syncsDone_) {
    // A Sync that arrives during the checkpoint has a higher ticket, so it gets a round of its
    // own.
    const uint64_t upTo = syncsWanted_;
    // One attempt per Sync, even for a batch that failed before: the caller is waiting.
    if (!inbox_.empty()) CommitInbox(lock);
    lock.unlock();
    std::string error = db_->Checkpoint();
    lock.lock();
    if (!error.empty()) Fail("prefs: cannot sync settings file: " + error);
    syncsDone_ = upTo;
    done_.notify_all();
    return true;
  }
  if (!inbox_.empty() && handed_ != failedAt_) {
    CommitInbox(lock);
    return true;
  }
  return false;
}

void PrefsWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] {
      return stop_ || syncsWanted_ > syncsDone_ || (!inbox_.empty() && handed_ != failedAt_);
    });
    if (Work(lock)) continue;
    // Reached only when Work found nothing to do, so stopping never skips a commit or Sync that is
    // due.
    if (stop_) return;
  }
}

}  // namespace velmo::platform

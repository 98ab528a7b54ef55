#pragma once
// The store's writer thread. The main thread hands it batches of changes; it
// commits whatever has accumulated in one transaction, so a slow disk merges
// frames instead of holding any of them up. Where the platform has no threads
// (a browser page without cross-origin isolation) there is no thread: each
// batch is committed when it is handed over, at the end of the frame that wrote.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/PlatformTraits.h"
#include "platform/prefs/PrefsChanges.h"
#include "platform/prefs/PrefsDatabase.h"

namespace velmo::platform {

class PrefsWriter {
 public:
  explicit PrefsWriter(std::unique_ptr<PrefsDatabase> db, bool ownThread = PlatformHasThreads());
  ~PrefsWriter();  // commits what it was handed, checkpoints, stops
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // Takes the contents of `batch` (leaving it empty, its buckets recycled) as
  // one batch; returns its number (batches count from 1).
  uint64_t HandOver(PrefsChanges& batch);
  // Blocks until batch `number` is committed or a commit that held it failed.
  void WaitFor(uint64_t number);
  // Blocks until every batch handed over has had a commit attempt, then checkpoints.
  void Sync();
  uint64_t committedBatches() const { return committed_.load(std::memory_order_acquire); }
  // Whether a batch handed over is still not committed (after a Sync: its commit failed).
  bool holdsUnsaved();
  // Whether the last failed commit failed only because another process held a lock.
  bool failedOnLock() const { return failedOnLock_.load(std::memory_order_relaxed); }

  // Cheap check for the main thread; TakeErrors only when it says so.
  bool hasErrors() const { return hasErrors_.load(std::memory_order_relaxed); }
  std::vector<std::string> TakeErrors();

 private:
  void Run();
  // One round of the writer's work, with the lock held; false when there was none.
  bool Work(std::unique_lock<std::mutex>& lock);
  void CommitInbox(std::unique_lock<std::mutex>& lock);
  void Fail(std::string error);

  std::unique_ptr<PrefsDatabase> db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  PrefsChanges inbox_;
  PrefsChanges work_;
  uint64_t handed_ = 0;
  // The hand-over count at the last failed commit: a failed batch waits for
  // new work or a Sync before it is tried again, so a full disk does not spin.
  uint64_t failedAt_ = UINT64_MAX;
  uint64_t syncsWanted_ = 0;
  uint64_t syncsDone_ = 0;
  bool stop_ = false;
  std::vector<std::string> errors_;
  std::string lastError_;
  std::atomic<bool> hasErrors_{false};
  std::atomic<bool> failedOnLock_{false};
  std::atomic<uint64_t> committed_{0};
  std::thread thread_;
};

}  // namespace velmo::platform

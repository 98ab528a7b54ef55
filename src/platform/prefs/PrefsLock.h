#pragma once
// An advisory lock on a file beside the settings store, held for as long as a
// store is open, so a second copy of the game never writes over the first.
// The kernel drops it when the process ends, however it ends.

#include <string>

namespace velmo::platform {

class PrefsLock {
 public:
  enum class Outcome { Taken, HeldElsewhere, Unavailable };

  PrefsLock() = default;
  ~PrefsLock();
  PrefsLock(PrefsLock&& other) noexcept;
  PrefsLock& operator=(PrefsLock&& other) noexcept;
  PrefsLock(const PrefsLock&) = delete;
  PrefsLock& operator=(const PrefsLock&) = delete;

  // Opens (or creates) lockPath and locks it without waiting. Unavailable when
  // the file cannot be made (a read-only folder): *why says why.
  Outcome Take(const std::string& lockPath, std::string* why);

 private:
  int fd_ = -1;
};

}  // namespace velmo::platform

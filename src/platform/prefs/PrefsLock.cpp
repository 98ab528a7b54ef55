/*
 * Holds an exclusive flock for as long as the object keeps its descriptor open; closing it
 * releases the lock, and moving hands it over. The lock file itself stays on disk.
 */
#include "platform/prefs/PrefsLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace velmo::platform {

PrefsLock::~PrefsLock() {
  if (fd_ >= 0) close(fd_);
}

PrefsLock::PrefsLock(PrefsLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

PrefsLock& PrefsLock::operator=(PrefsLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

PrefsLock::Outcome PrefsLock::Take(const std::string& lockPath, std::string* why) {
  // O_NOFOLLOW and the check below: the lock is only ever a regular file of ours.
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    *why = "cannot make the lock file " + lockPath + ": " + std::strerror(errno);
    return Outcome::Unavailable;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    *why = "the lock file " + lockPath + " is not a regular file";
    return Outcome::Unavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may overwrite errno.
    const int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) return Outcome::HeldElsewhere;
    *why = "cannot lock " + lockPath + ": " + std::strerror(err);
    return Outcome::Unavailable;
  }
  // An earlier lock is released only once the new one is held, so a failed Take keeps it. Retaking
  // the same path while holding it yields HeldElsewhere, as flock treats each open separately.
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  return Outcome::Taken;
}

}  // namespace velmo::platform

/*
 * Points the standard error descriptor at a temporary file and later back, which also catches
 * writes that bypass stdio.
 */
#include "platform/backends/openal/HeldStderr.h"

#include <unistd.h>

namespace velmo::platform {

HeldStderr::HeldStderr() {
  std::fflush(stderr);
  held_ = std::tmpfile();
  if (!held_) return;
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    saved_ = -1;
    std::fclose(held_);
    held_ = nullptr;
  }
}

void HeldStderr::Release(bool replay) {
  // Null when nothing is held, so a second Release does nothing.
  if (!held_) return;
  // Buffered text must reach the file before the descriptor is switched back.
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  if (replay) {
    std::rewind(held_);
    char chunk[512];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, held_)) > 0;) std::fwrite(chunk, 1, n, stderr);
    std::fflush(stderr);
  }
  std::fclose(held_);
  held_ = nullptr;
}

}  // namespace velmo::platform

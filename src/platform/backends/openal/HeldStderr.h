#pragma once
// The sound system's own libraries write their diagnostics straight to the
// process's standard error while a device opens: with no sound card that is a
// screenful of lines for what the sound service reports in one warning. While
// one of these lives, standard error goes to a scratch file; Release puts it
// back and writes out what was held, or drops it.

#include <cstdio>

namespace velmo::platform {

class HeldStderr {
 public:
  HeldStderr();
  ~HeldStderr() { Release(true); }
  HeldStderr(const HeldStderr&) = delete;
  HeldStderr& operator=(const HeldStderr&) = delete;

  // `replay`: what was written meanwhile goes to standard error after all.
  void Release(bool replay);

 private:
  std::FILE* held_ = nullptr;
  int saved_ = -1;
};

}  // namespace velmo::platform

#pragma once
// A reason `velmo run` stops with a non-zero exit status and a message.

#include <stdexcept>
#include <string>

namespace velmo::platform::runner {

enum ExitStatus : int {
  kExitOk = 0,
  kExitRunFailed = 1,  // a script command could not be done, a file could not be written
  kExitUsage = 2,      // a bad flag, a bad value, a bad script line, a feature not there yet
};

class RunError : public std::runtime_error {
 public:
  RunError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace velmo::platform::runner

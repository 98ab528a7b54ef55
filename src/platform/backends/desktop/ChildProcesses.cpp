/*
 * Starts programs and keeps their process ids until waitpid has collected them.
 */
#include "platform/backends/desktop/ChildProcesses.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace velmo::platform {

bool ChildProcesses::Spawn(const std::string& program, const std::vector<std::string>& args, std::string& error) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  // The pointers borrow the caller's strings, which outlive the spawn call.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The error comes back as the return value, not through errno.
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    error = "cannot start " + program + ": " + std::strerror(rc);
    return false;
  }
  children_.push_back(pid);
  return true;
}

void ChildProcesses::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    // A result of 0 means still running, so the child stays listed; ECHILD means there is nothing
    // left to collect.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void ChildProcesses::WaitAll() {
  for (pid_t pid : children_) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

}  // namespace velmo::platform

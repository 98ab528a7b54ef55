#pragma once
// Programs started straight from an argument vector (posix_spawnp: no shell
// ever reads the arguments), and the reaping of the ones that have ended, so
// none lingers as a zombie.

#include <sys/types.h>

#include <string>
#include <vector>

namespace velmo::platform {

class ChildProcesses {
 public:
  ChildProcesses() = default;
  ChildProcesses(const ChildProcesses&) = delete;
  ChildProcesses& operator=(const ChildProcesses&) = delete;
  ~ChildProcesses() { ReapFinished(); }

  // Starts program (looked up on PATH unless it holds a slash) with args as
  // argv[1..]. Returns false, with the reason in error, when it cannot start.
  bool Spawn(const std::string& program, const std::vector<std::string>& args, std::string& error);
  // Collects every child that has ended; never waits.
  void ReapFinished();
  // Waits for every child still running.
  void WaitAll();
  size_t running() const { return children_.size(); }

 private:
  std::vector<pid_t> children_;
};

}  // namespace velmo::platform

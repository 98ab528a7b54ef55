/*
 * Runs jobs as child processes of this same executable. RunJobs fills the free places through
 * Start, then blocks until a child ends, stores its status in its job and fills the place again.
 */
#include "balance/WorkerPool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

extern char** environ;

namespace velmo::balance {
namespace {

std::string ThisProgram() {
  std::error_code ec;
  // Linux's link to the running executable, which holds whatever the working directory or argv[0]
  // is.
  const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) throw std::runtime_error("cannot find this program's own file: " + ec.message());
  return path.string();
}

pid_t Start(const std::string& program, WorkerJob& job) {
  std::filesystem::create_directories(job.folder);
  std::vector<std::string> args = {program};
  args.insert(args.end(), job.args.begin(), job.args.end());
  std::vector<char*> argv;
  // argv only points into the strings of args, so args must be complete before this and live until
  // the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string out = job.folder + "/out.txt", err = job.folder + "/err.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn returns the error number itself instead of setting errno.
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start a worker: " + std::string(std::strerror(failed)));
  return pid;
}

}  // namespace

// parallel must be at least 1, or nothing starts and there is no child to wait for. running points
// into jobs, which must not be resized meanwhile.
void RunJobs(std::vector<WorkerJob>& jobs, int parallel) {
  const std::string program = ThisProgram();
  std::map<pid_t, WorkerJob*> running;
  size_t next = 0;
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
      WorkerJob& job = jobs[next++];
      running[Start(program, job)] = &job;
    }
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    if (done < 0) throw std::runtime_error("waiting for a worker failed: " + std::string(std::strerror(errno)));
    auto it = running.find(done);
    // waitpid(-1) reaps any child of the process, including ones not started here.
    if (it == running.end()) continue;
    it->second->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    running.erase(it);
  }
}

}  // namespace velmo::balance

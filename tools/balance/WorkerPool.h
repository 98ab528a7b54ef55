#pragma once
// Runs the workers as child processes of this program, as many at once as
// asked, each writing its output into its own folder.

#include <string>
#include <vector>

namespace velmo::balance {

struct WorkerJob {
  std::vector<std::string> args;  // the worker's flags
  std::string folder;             // where its stdout and stderr go (out.txt, err.txt)
  int status = -1;                // its exit status once it has run; -1 when it did not exit normally
};

// Runs every job to its end, `parallel` at a time.
void RunJobs(std::vector<WorkerJob>& jobs, int parallel);

}  // namespace velmo::balance

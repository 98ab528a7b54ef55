#pragma once
// Runs the `velmo` binary of this build as a child process, in a scratch
// folder whose data folder (XDG_DATA_HOME) is its own, so no run touches the
// user's settings or another run's.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/Bounded.h"

namespace velmo::scenario {

using test::Bounded;

struct VelmoResult {
  int status = -1;  // the exit status; -1 when it did not exit normally
  bool killed = false;  // ended by the SIGKILL that RunKilledAfter sends
  std::string out, err;
};

class ScenarioFolder {
 public:
  // A fresh, empty folder under the system's temporary folder.
  explicit ScenarioFolder(const std::string& name);
  ~ScenarioFolder();
  ScenarioFolder(const ScenarioFolder&) = delete;
  ScenarioFolder& operator=(const ScenarioFolder&) = delete;

  std::filesystem::path Path(const std::string& file) const { return root_ / file; }
  std::filesystem::path Write(const std::string& file, const std::string& text) const;
  std::string Read(const std::string& file) const;
  bool Exists(const std::string& file) const { return std::filesystem::exists(Path(file)); }

  // Runs velmo with these arguments in this folder.
  VelmoResult Run(const std::vector<std::string>& args) const;
  // Runs `launcher... velmo args...` in this folder: the launcher (found on
  // PATH) gets the binary's path and the arguments after its own.
  VelmoResult RunVia(const std::vector<std::string>& launcher, const std::vector<std::string>& args) const;
  // Runs another program (found on PATH, or a path) the same way: another velmo binary, or a build tool.
  VelmoResult RunProgram(const std::string& program, const std::vector<std::string>& args) const;
  // Runs velmo and sends it SIGKILL after `delay` unless it has ended by then.
  VelmoResult RunKilledAfter(const std::vector<std::string>& args, std::chrono::microseconds delay) const;
  // Runs velmo with `env` ("NAME=value") added, calling watch(pid) every `period` while it runs.
  VelmoResult RunWatched(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         std::chrono::milliseconds period, const std::function<void(int pid)>& watch) const;

 private:
  struct Watch {
    std::vector<std::string> env;
    std::chrono::milliseconds period{0};
    std::function<void(int pid)> tick;
  };
  // Runs argv (argv[0] found on PATH) in this folder.
  VelmoResult Spawn(const std::vector<std::string>& argv, std::optional<std::chrono::microseconds> killAfter,
                    const Watch* watch = nullptr) const;

  std::filesystem::path root_;
};

}  // namespace velmo::scenario

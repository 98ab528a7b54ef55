#pragma once
// Runs the `velmo` binary of this build as a child process, in a scratch
// folder whose data folder (XDG_DATA_HOME) is its own, so no run touches the
// user's settings or another run's.

#include <filesystem>
#include <string>
#include <vector>

namespace velmo::scenario {

struct VelmoResult {
  int status = -1;  // the exit status; -1 when it did not exit normally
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

 private:
  // Runs argv (argv[0] found on PATH) in this folder.
  VelmoResult Spawn(const std::vector<std::string>& argv) const;

  std::filesystem::path root_;
};

}  // namespace velmo::scenario

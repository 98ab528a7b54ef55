#include "scenario/harness/VelmoProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace velmo::scenario {
namespace fs = std::filesystem;

ScenarioFolder::ScenarioFolder(const std::string& name)
    : root_(fs::temp_directory_path() / ("velmo-scenario-" + name + "-" + std::to_string(::getpid()))) {
  fs::remove_all(root_);
  fs::create_directories(root_);
}

ScenarioFolder::~ScenarioFolder() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

fs::path ScenarioFolder::Write(const std::string& file, const std::string& text) const {
  std::ofstream(Path(file), std::ios::binary) << text;
  return Path(file);
}

std::string ScenarioFolder::Read(const std::string& file) const {
  std::ifstream in(Path(file), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

VelmoResult ScenarioFolder::Run(const std::vector<std::string>& args) const { return RunVia({}, args); }

VelmoResult ScenarioFolder::RunVia(const std::vector<std::string>& launcher,
                                   const std::vector<std::string>& args) const {
  std::vector<std::string> argv = launcher;
  argv.emplace_back(VELMO_BINARY);
  argv.insert(argv.end(), args.begin(), args.end());
  return Spawn(argv);
}

VelmoResult ScenarioFolder::RunProgram(const std::string& program, const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  return Spawn(argv);
}

VelmoResult ScenarioFolder::Spawn(const std::vector<std::string>& words) const {
  const std::string out = Path(".stdout").string(), err = Path(".stderr").string();

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*e);
  env.push_back("XDG_DATA_HOME=" + Path("data").string());
  std::vector<char*> envp, argv;
  for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, root_.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned));

  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  VelmoResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.out = Read(".stdout");
  result.err = Read(".stderr");
  return result;
}

}  // namespace velmo::scenario

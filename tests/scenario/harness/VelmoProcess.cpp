/*
 * Starts a program in a scratch folder, waits for it to end and returns its exit status and
 * output. The public run methods differ only in the argument list they build and in whether the
 * child is killed or watched; they all end in Spawn. Output goes to files in the folder and is
 * read back after the child has ended, so a child that prints a lot never blocks on a full pipe.
 */
#include "scenario/harness/VelmoProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace velmo::scenario {
namespace fs = std::filesystem;

// The process id keeps test processes running side by side apart. Two folders of the same name
// within one process share a path, and the second constructor empties it.
ScenarioFolder::ScenarioFolder(const std::string& name)
    : root_(fs::temp_directory_path() / ("velmo-scenario-" + name + "-" + std::to_string(::getpid()))) {
  fs::remove_all(root_);
  fs::create_directories(root_);
}

ScenarioFolder::~ScenarioFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed cleanup from throwing out of the destructor.
  fs::remove_all(root_, ignored);
}

fs::path ScenarioFolder::Write(const std::string& file, const std::string& text) const {
  // The temporary stream closes at the end of this statement, so the text is on file before a
  // child can read it.
  std::ofstream(Path(file), std::ios::binary) << text;
  return Path(file);
}

// A file that cannot be opened reads as an empty string; Exists tells the two apart.
std::string ScenarioFolder::Read(const std::string& file) const {
  std::ifstream in(Path(file), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {
std::vector<std::string> VelmoArgv(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {VELMO_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}
}  // namespace

VelmoResult ScenarioFolder::Run(const std::vector<std::string>& args) const {
  return Spawn(VelmoArgv(args), std::nullopt);
}

// The status returned is that of the launcher's process, since that is the one spawned.
VelmoResult ScenarioFolder::RunVia(const std::vector<std::string>& launcher,
                                   const std::vector<std::string>& args) const {
  std::vector<std::string> argv = launcher;
  const std::vector<std::string> velmo = VelmoArgv(args);
  argv.insert(argv.end(), velmo.begin(), velmo.end());
  return Spawn(argv, std::nullopt);
}

VelmoResult ScenarioFolder::RunProgram(const std::string& program, const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  return Spawn(argv, std::nullopt);
}

VelmoResult ScenarioFolder::RunKilledAfter(const std::vector<std::string>& args,
                                           std::chrono::microseconds delay) const {
  return Spawn(VelmoArgv(args), delay);
}

VelmoResult ScenarioFolder::RunWatched(const std::vector<std::string>& args, const std::vector<std::string>& env,
                                       std::chrono::milliseconds period,
                                       const std::function<void(int pid)>& watch) const {
  const Watch w{env, period, watch};
  return Spawn(VelmoArgv(args), std::nullopt, &w);
}

// Takes killAfter or watch, not both: the watch loop reaps the child and sets pid to 0, while the
// kill loop needs a live pid.
VelmoResult ScenarioFolder::Spawn(const std::vector<std::string>& words,
                                  std::optional<std::chrono::microseconds> killAfter, const Watch* watch) const {
  const std::string out = Path(".stdout").string(), err = Path(".stderr").string();

  std::vector<std::string> env;
  std::vector<std::string> own = watch ? watch->env : std::vector<std::string>{};
  own.push_back("XDG_DATA_HOME=" + Path("data").string());
  // Ours replace the inherited ones of the same name.
  const auto ours = [&](const char* e) {
    // Compares the name including its '=', so XDG_DATA_HOME= replaces only that variable and not
    // one whose name merely begins the same way.
    for (const auto& o : own)
      if (std::strncmp(e, o.c_str(), o.find('=') + 1) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!ours(*e)) env.emplace_back(*e);
  env.insert(env.end(), own.begin(), own.end());
  // These hold pointers into words and env, so neither may change until the spawn call has
  // returned. Both arrays must end in a null pointer.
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
  // posix_spawnp returns the error number itself and does not report through errno.
  if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned));

  int wstatus = 0;
  VelmoResult result;
  if (watch) {
    // waitpid returns 0 while the child runs. The call that ends the loop has also reaped it, and
    // pid 0 then skips the final wait. An exit is noticed up to one period late.
    while (waitpid(pid, &wstatus, WNOHANG) == 0) {
      watch->tick(pid);
      std::this_thread::sleep_for(watch->period);
    }
    pid = 0;
  }
  if (killAfter) {
    const auto deadline = std::chrono::steady_clock::now() + *killAfter;
    pid_t done = 0;
    while ((done = waitpid(pid, &wstatus, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Still running at the deadline. An unreaped child keeps its pid, so the signal cannot reach
    // another process.
    if (done == 0) {
      kill(pid, SIGKILL);
      result.killed = true;
    } else {
      pid = 0;
    }
  }
  // Reaps a child that no loop above has reaped, trying again when a signal interrupts the wait.
  while (pid != 0 && waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.out = Read(".stdout");
  result.err = Read(".stderr");
  return result;
}

}  // namespace velmo::scenario

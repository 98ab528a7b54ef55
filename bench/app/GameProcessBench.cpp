// The game as a player starts it: the peak resident memory of a minute of bot
// play headless and offscreen, the same for a program that only clears an
// offscreen surface of the game's size, and the time from start to the end of
// the first frame in a window (registered only when there is a display).
//
//   game_process_bench --clear-only FRAMES   is that clear-only program

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "display/DisplayHold.h"
#include "platform/app/Engine.h"
#include "platform/backends/desktop/OffscreenBackend.h"
#include "support/TempDir.h"

extern char** environ;

namespace velmo::bench {
namespace {

constexpr int kWidth = 540, kHeight = 960;  // the game's default window
constexpr const char* kMinute = "60";

struct Finished {
  bool ok = false;
  double peakMegabytes = 0;
  double seconds = 0;
};

// Runs the program to its end with its output silenced.
Finished Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Finished done;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      done.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      done.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      done.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return done;
}

void Report(benchmark::State& state, const Finished& done, const std::string& what) {
  if (!done.ok) {
    state.SkipWithError((what + " did not end normally").c_str());
    return;
  }
  state.counters["peak_MB"] = done.peakMegabytes;
}

void BM_GameResident(benchmark::State& state, const char* mode) {
  test::TempDir store;
  for (auto _ : state) {
    std::vector<std::string> args = {VELMO_BINARY, mode, "--autoplay", "--seconds", kMinute, "--seed", "5",
                                     "--prefs", store.File("prefs.db")};
    if (std::strcmp(mode, "--offscreen") == 0) args.push_back("--fixed-dt");
    Report(state, Run(args), std::string("velmo ") + mode);
  }
}

std::string Self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void BM_ClearOnlyResident(benchmark::State& state) {
  for (auto _ : state) Report(state, Run({Self(), "--clear-only", "3600"}), "the clear-only program");
}

void BM_GameStartupWindowed(benchmark::State& state) {
  test::TempDir store;
  const DisplayHold server;
  for (auto _ : state) {
    const Finished done = Run({VELMO_BINARY, "--frames", "1", "--seed", "5", "--prefs", store.File("prefs.db")});
    if (!done.ok) {
      state.SkipWithError("velmo --frames 1 did not end normally");
      return;
    }
    state.SetIterationTime(done.seconds);
  }
}

int ClearOnly(int frames) {
  platform::Engine engine;
  platform::OffscreenBackend backend(kWidth, kHeight);
  backend.AttachRenderer(engine);
  for (int i = 0; i < frames; ++i) {
    backend.PumpEvents(engine);
    engine.RunFrame(1.0 / 60);
    backend.Present();
  }
  return 0;
}

void Register() {
  benchmark::RegisterBenchmark("BM_GameResident/headless", BM_GameResident, "--headless")
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("BM_GameResident/offscreen", BM_GameResident, "--offscreen")
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("BM_ClearOnlyResident", BM_ClearOnlyResident)->Iterations(1)->Unit(benchmark::kSecond);
  if (std::getenv("DISPLAY"))
    benchmark::RegisterBenchmark("BM_GameStartupWindowed", BM_GameStartupWindowed)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace velmo::bench

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--clear-only") == 0) return velmo::bench::ClearOnly(std::atoi(argv[2]));
  velmo::bench::Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

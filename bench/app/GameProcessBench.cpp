// The game as a player starts it: the peak resident memory of a minute of bot
// play headless and offscreen, the same for a program that only clears an
// offscreen surface of the game's size, and, in a window (registered only when
// there is a display), the time from start to the end of the first frame (with
// the driver's shader cache and without, as on a first start) and
// the pacing of bot play: frames a second and how far frames stray from 60.
// Pin it to a free core to measure the game rather than the machine's load:
//   taskset -c N xvfb-run -a ./velmo bench FramePacingWindowed
// VELMO_BENCH_GAME=PATH times another build of the game instead (one from
// before a change, kept beside this one so that it finds the game's files), so
// that the two can be measured alternately on the same machine.
//
//   game_process_bench --clear-only FRAMES   is that clear-only program

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "display/DisplayHold.h"
#include "engine/Bounded.h"
#include "platform/app/Engine.h"
#include "platform/backends/desktop/OffscreenBackend.h"
#include "platform/replay/RecordingFile.h"
#include "support/TempDir.h"

extern char** environ;

namespace velmo::bench {
namespace {

constexpr int kWidth = 540, kHeight = 960;  // the game's default window
const char* const kMinute = Bounded("60", "1");

std::string Game() {
  const char* other = std::getenv("VELMO_BENCH_GAME");
  return other && *other ? other : VELMO_BINARY;
}

struct Finished {
  bool ok = false;
  double peakMegabytes = 0;
  double seconds = 0;
};

// Runs the program to its end with its output silenced, in this process's
// environment with `extraEnv` ("NAME=value") added in front.
Finished Run(std::vector<std::string> args, std::vector<std::string> extraEnv = {}) {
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
  std::vector<char*> envp;
  for (auto& e : extraEnv) envp.push_back(e.data());
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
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
    std::vector<std::string> args = {Game(), mode, "--autoplay", "--seconds", kMinute, "--seed", "5",
                                     "--prefs", store.File("prefs.db")};
    if (std::strcmp(mode, "--offscreen") == 0) args.push_back("--fixed-dt");
    Report(state, Run(args), std::string("velmo ") + mode);
  }
}

std::string Self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void BM_ClearOnlyResident(benchmark::State& state) {
  for (auto _ : state) Report(state, Run({Self(), "--clear-only", Bounded("3600", "60")}), "the clear-only program");
}

// Start-up to the end of the first frame in a window, the median of kStarts
// launches (a start's time is the whole process: loading, the window, the
// first frame, the exit). `firstEver` gives each launch an empty shader cache
// of its own (Mesa's, where the driver keeps compiled shaders between runs),
// as on the first start after installing; otherwise the driver's own cache
// serves every start after the first.
void BM_GameStartupWindowed(benchmark::State& state, bool firstEver) {
  const int kStarts = Bounded(9, 1);
  test::TempDir store;
  const DisplayHold server;
  for (auto _ : state) {
    std::vector<double> ms;
    for (int i = 0; i < kStarts; ++i) {
      std::vector<std::string> env;
      if (firstEver) env.push_back("MESA_SHADER_CACHE_DIR=" + store.File("shader-cache-" + std::to_string(i)));
      const Finished done =
          Run({Game(), "--frames", "1", "--seed", "5", "--prefs", store.File("prefs.db")}, env);
      if (!done.ok) {
        state.SkipWithError("velmo --frames 1 did not end normally");
        return;
      }
      ms.push_back(done.seconds * 1e3);
    }
    std::sort(ms.begin(), ms.end());
    state.SetIterationTime(ms[kStarts / 2] / 1e3);
    state.counters["median_ms"] = ms[kStarts / 2];
    state.counters["min_ms"] = ms.front();
    state.counters["max_ms"] = ms.back();
    state.counters["starts"] = kStarts;
  }
}

// Bot play in a window, recorded: the recording keeps each frame's real time.
// The first second (start-up, first uploads) is left out.
void BM_FramePacingWindowed(benchmark::State& state) {
  constexpr size_t kSettle = 60;
  constexpr double kPeriodMs = 1000.0 / 60;
  test::TempDir store;
  const DisplayHold server;
  for (auto _ : state) {
    const std::string recording = store.File("pacing.rec");
    const Finished done = Run({Game(), "--autoplay", "--seconds", Bounded("20", "3"), "--seed", "5", "--prefs",
                               store.File("prefs.db"), "--record", recording});
    if (!done.ok) {
      state.SkipWithError("velmo --autoplay in a window did not end normally");
      return;
    }
    std::vector<uint32_t> micros = platform::replay::LoadRecording(recording).frameMicros;
    if (micros.size() <= kSettle * 2) {
      state.SkipWithError("too few frames were recorded");
      return;
    }
    micros.erase(micros.begin(), micros.begin() + kSettle);
    double total = 0;
    size_t late = 0;
    for (uint32_t m : micros) {
      total += m;
      if (m / 1000.0 > kPeriodMs * 1.5) ++late;
    }
    std::sort(micros.begin(), micros.end());
    auto quantile = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))] / 1000.0; };
    state.counters["fps"] = static_cast<double>(micros.size()) / (total / 1e6);
    state.counters["p50_ms"] = quantile(0.5);
    state.counters["p1_ms"] = quantile(0.01);
    state.counters["p99_ms"] = quantile(0.99);
    state.counters["late_%"] = 100.0 * static_cast<double>(late) / static_cast<double>(micros.size());
    state.counters["frames"] = static_cast<double>(micros.size());
  }
}

// The same play unpaced (a fixed step in a window draws frames back to back):
// how many frames a second this machine can draw, so that a pacing figure
// under 60 can be told apart from frames that take longer than a period.
void BM_FrameCapacityWindowed(benchmark::State& state) {
  const int kFrames = Bounded(1200, 60);
  test::TempDir store;
  const DisplayHold server;
  for (auto _ : state) {
    const std::string prefs = store.File("prefs.db");
    const Finished startup = Run({Game(), "--frames", "1", "--seed", "5", "--prefs", prefs});
    const Finished done = Run({Game(), "--autoplay", "--fixed-dt", "--frames", std::to_string(kFrames), "--seed",
                               "5", "--prefs", prefs});
    if (!startup.ok || !done.ok || done.seconds <= startup.seconds) {
      state.SkipWithError("velmo --fixed-dt in a window did not end normally");
      return;
    }
    state.counters["capacity_fps"] = (kFrames - 1) / (done.seconds - startup.seconds);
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
  if (std::getenv("DISPLAY")) {
    benchmark::RegisterBenchmark("BM_GameStartupWindowed", BM_GameStartupWindowed, false)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GameStartupWindowed/first_ever", BM_GameStartupWindowed, true)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FramePacingWindowed", BM_FramePacingWindowed)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_FrameCapacityWindowed", BM_FrameCapacityWindowed)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }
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

// Recording and replaying sessions, through the runner as `velmo run` does:
// the cost a recording adds to each frame of headless bot play (the same
// session with and without --record, measured in one run), the file's size
// per minute of play, and how fast a recording replays headless.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "GameServices.h"
#include "engine/Bounded.h"
#include "platform/runner/Runner.h"

namespace velmo::bench {
namespace {

const int kSeconds = Bounded(60, 2);
const double kFrames = kSeconds * 60.0;

class TempFolder {
 public:
  TempFolder() : path_(std::filesystem::temp_directory_path() / ("velmo-replay-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// One session through the runner, its output silenced; the wall seconds it took.
double RunSession(std::vector<std::string> args) {
  std::fflush(stdout);
  const int saved = dup(1);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string_view> views(args.begin(), args.end());
  const int status = platform::runner::RunMain(views, GameHooks());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  close(null);
  return status == 0 ? seconds : -1;
}

std::vector<std::string> BotMinute(const TempFolder& dir, const std::string& store) {
  std::filesystem::remove_all(dir.File(store));
  return {"--headless", "--autoplay", "--seed", "3", "--date", "2026-03-01 09:30:00", "--seconds",
          std::to_string(kSeconds), "--prefs", dir.File(store + "/prefs.db")};
}

// A plain session and a recorded one, in turn; the fastest of each.
void BM_RecordingOverhead(benchmark::State& state) {
  TempFolder dir;
  double plain = 1e9, recorded = 1e9;
  for (auto _ : state) {
    plain = std::min(plain, RunSession(BotMinute(dir, "plain")));
    std::vector<std::string> args = BotMinute(dir, "recorded");
    args.insert(args.end(), {"--record", dir.File("minute.vrec")});
    recorded = std::min(recorded, RunSession(args));
    if (plain < 0 || recorded < 0) state.SkipWithError("a session failed");
  }
  state.counters["plain_us/frame"] = plain / kFrames * 1e6;
  state.counters["recorded_us/frame"] = recorded / kFrames * 1e6;
  state.counters["overhead_us/frame"] = (recorded - plain) / kFrames * 1e6;
  state.counters["KB/min"] =
      static_cast<double>(std::filesystem::file_size(dir.File("minute.vrec"))) / 1000.0 / (kSeconds / 60.0);
}
BENCHMARK(BM_RecordingOverhead)->Iterations(Bounded(3, 1))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplayHeadless(benchmark::State& state) {
  TempFolder dir;
  std::vector<std::string> args = BotMinute(dir, "recorded");
  args.insert(args.end(), {"--record", dir.File("minute.vrec")});
  if (RunSession(args) < 0) state.SkipWithError("the recorded session failed");
  double fastest = 1e9;
  for (auto _ : state) {
    const double seconds = RunSession({"--headless", "--replay", dir.File("minute.vrec")});
    if (seconds < 0) state.SkipWithError("the replay failed");
    fastest = std::min(fastest, seconds);
  }
  state.counters["game_s_per_wall_s"] = kSeconds / fastest;
  state.counters["frames/s"] = kFrames / fastest;
}
BENCHMARK(BM_ReplayHeadless)->Iterations(Bounded(3, 1))->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmo::bench
BENCHMARK_MAIN();

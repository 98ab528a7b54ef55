// How many runs `velmo balance` plays per minute of wall time on this
// machine's cores: a bounded report (16 seeds, the bot, random steering and
// no steering, 5 runs each) from start to the written page.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Bounded.h"

namespace velmo::bench {
namespace {

// The brief form plays one short run of one seed for each player.
const int kSeeds = Bounded(16, 1), kRuns = Bounded(5, 1);
const char* const kRunSeconds = Bounded("600", "5");

void BM_BalanceThroughput(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("velmo-balance-bench-" + std::to_string(::getpid()));
  const std::string command = std::string(VELMO_BALANCE_BINARY) + " --runs " + std::to_string(kRuns) + " --seeds 1.." +
                              std::to_string(kSeeds) + " --max-run-seconds " + kRunSeconds + " --out " +
                              (dir / "report.html").string() + " >/dev/null 2>&1";
  double fastest = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("velmo-balance failed");
    fastest = std::min(fastest, seconds);
  }
  std::filesystem::remove_all(dir);
  // All three players play every seed.
  state.counters["runs/min"] = 3.0 * kSeeds * kRuns / fastest * 60;
  state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_BalanceThroughput)->Iterations(Bounded(2, 1))->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmo::bench

BENCHMARK_MAIN();

// Per-frame costs of the game core: the top bar's stored reads and cash text,
// and the weighted choice the spawner makes for every piece. "allocs" is heap
// allocations per iteration (the aim is 0 for per-frame work).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/Extentions.h"
#include "core/PlayerData.h"
#include "core/UltiHepler.h"
#include "engine/AllocationCounter.h"
#include "platform/app/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace velmo::bench {
namespace {

// An engine with a settings store on a scratch file, holding a played install's values.
class CoreProcess {
 public:
  CoreProcess()
      : dir_(std::filesystem::temp_directory_path() / ("velmo-core-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    engine_ = std::make_unique<platform::Engine>();
    engine_->AddService(std::make_unique<platform::PrefsStore>((dir_ / "prefs.db").string(), engine_->log()));
    PlayerData::StoreDiamond(1234);
    PlayerData::CashCount(917);
  }
  ~CoreProcess() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<platform::Engine> engine_;
};

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_TopBarFrame(benchmark::State& state) {
  CoreProcess process;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlayerData::StoreDiamond());
    std::string cash = Extentions::ToCashString(PlayerData::CashCount());
    benchmark::DoNotOptimize(cash.data());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_TopBarFrame);

void BM_WeightedPieceChoice(benchmark::State& state) {
  CoreProcess process;
  const std::vector<float> weights = {60, 30, 10};
  const uint64_t before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(UltiHepler::GetRandomWeightedIndex(weights));
  ReportAllocations(state, before);
}
BENCHMARK(BM_WeightedPieceChoice);

}  // namespace
}  // namespace velmo::bench

BENCHMARK_MAIN();

// The settings store's costs on the main thread (a read, the end of a frame)
// and on the writer thread (one committed batch).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsStore.h"

namespace velmo::platform {
namespace {

// A settings file in a fresh folder beside the system's temporary files
// (VELMO_BENCH_DIR chooses another disk), removed afterwards.
class BenchFile {
 public:
  BenchFile() {
    const char* base = std::getenv("VELMO_BENCH_DIR");
    std::string pattern = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "velmo-prefs-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder from " + pattern);
    dir_ = pattern;
  }
  ~BenchFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path() const { return dir_ + "/prefs.db"; }

 private:
  std::string dir_;
};

// Roughly the game's own set of keys, so lookups hash into a realistic table.
void FillLikeTheGame(PrefsStore& store) {
  for (const char* key : {"RatedCount", "Diamond", "BestDistance", "StoreMagnet", "StoreShield", "StoreX2",
                          "isOpenSound", "isMusicOpen", "isVibrationOpen", "ballPickedID", "CashCount", "BallCount",
                          "Rated", "MaxCashCount", "FirstPlay", "ClickedShop", "ClickedCash", "AFStatus"})
    store.SetInt(key, 1);
  for (int i = 1; i < 12; ++i) store.SetInt("UnlockBall" + std::to_string(i), 1);
  store.SetFloat("sensitivity", 5.0f);
  store.SetString("LastLoginTime", "2026-12-23 07:00:00");
  store.Sync();
}

// A store on a fresh file, already holding the game's keys.
struct FilledStore {
  BenchFile file;
  Log log;
  PrefsStore store{file.path(), log};
  FilledStore() { FillLikeTheGame(store); }
};

void BM_GetInt(benchmark::State& state) {
  FilledStore filled;
  PrefsStore& store = filled.store;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("CashCount"));
}
BENCHMARK(BM_GetInt);

void BM_EndFrameNothingChanged(benchmark::State& state) {
  FilledStore filled;
  PrefsStore& store = filled.store;
  for (auto _ : state) store.EndFrame();
}
BENCHMARK(BM_EndFrameNothingChanged);

// SetInt alone, to subtract from the next one.
void BM_SetIntOnly(benchmark::State& state) {
  FilledStore filled;
  PrefsStore& store = filled.store;
  int32_t v = 0;
  for (auto _ : state) store.SetInt("Diamond", ++v);
}
BENCHMARK(BM_SetIntOnly);

void BM_SetIntThenEndFrame(benchmark::State& state) {
  FilledStore filled;
  PrefsStore& store = filled.store;
  int32_t v = 0;
  for (auto _ : state) {
    store.SetInt("Diamond", ++v);
    store.EndFrame();
  }
}
BENCHMARK(BM_SetIntThenEndFrame);

// What the writer thread pays per batch: one transaction of range(0) keys.
void BM_CommitBatch(benchmark::State& state) {
  BenchFile file;
  PrefsDatabase::Loaded loaded;
  PrefsOpenResult opened;
  auto db = PrefsDatabase::Open(file.path(), 2000, &loaded, &opened);
  if (!db) {
    state.SkipWithError(opened.why.c_str());
    return;
  }
  PrefsChanges batch;
  for (int64_t i = 0; i < state.range(0); ++i) batch["key" + std::to_string(i)] = PrefsValue(int32_t{0});
  int32_t v = 0;
  for (auto _ : state) {
    ++v;
    for (auto& [key, change] : batch) change = PrefsValue(v);
    if (std::string e = db->Commit(batch); !e.empty()) {
      state.SkipWithError(e.c_str());
      return;
    }
  }
}
BENCHMARK(BM_CommitBatch)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
}  // namespace velmo::platform

BENCHMARK_MAIN();

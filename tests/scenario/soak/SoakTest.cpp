#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "scenario/harness/VelmoProcess.h"
#include "scenario/storecheck/StoredState.h"

namespace velmo::scenario {
namespace {

std::vector<std::string> BotArgs(uint64_t seed, int runs, const char* attribution) {
  return {"--headless", "--autoplay", "--runs", std::to_string(runs), "--max-run-seconds", "15", "--attribution",
          attribution, "--seed", std::to_string(seed), "--prefs", "store.db", "--trace", "t.jsonl"};
}

int Int(const Values& v, const std::string& key) {
  const auto it = v.find(key);
  return it == v.end() ? 0 : std::stoi(it->second);
}

// What must hold after every run: the balance under its ceiling, no counter below zero.
std::string CheckCounters(const Values& state) {
  for (const char* key : {"Diamond", "BallCount", "CashCount", "BestDistance", "RatedCount", "MaxCashCount"})
    if (Int(state, key) < 0) return std::string(key) + " is " + state.at(key);
  if (state.count("MaxCashCount") && Int(state, "CashCount") > Int(state, "MaxCashCount"))
    return "CashCount " + state.at("CashCount") + " is above MaxCashCount " + state.at("MaxCashCount");
  return "";
}

TEST(Soak, BotSessionsOnOneStoreKeepItSoundAfterEveryRun) {
  const int sessions = Bounded() ? 10 : 1000;
  const int runsPerSession = 4;
  const uint64_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  ScenarioFolder folder("soak");
  Values before;
  int ends = 0;
  for (int s = 0; s < sessions; ++s) {
    SCOPED_TRACE("session " + std::to_string(s));
    const VelmoResult r = folder.Run(BotArgs(seed + static_cast<uint64_t>(s), runsPerSession,
                                             s % 2 ? "non-organic" : "organic"));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
    const TraceWrites trace = ReadTraceWrites(folder.Path("t.jsonl").string());
    // A run continued after a video ends twice, and each end has its record.
    ASSERT_GE(trace.runEnds.size(), static_cast<size_t>(runsPerSession));
    for (uint64_t end : trace.runEnds) {
      ASSERT_EQ(CheckCounters(StateAfter(before, trace, end)), "") << "after the run ending at frame " << end;
      ++ends;
    }
    std::string error;
    const Values stored = ReadStoreFile(folder.Path("store.db").string(), &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(stored, StateAfter(before, trace, trace.lastFrame)) << "the store lost a value the run wrote";
    before = stored;
  }
  std::printf("%d sessions of %d runs, %d ends of a run: every check held\n", sessions, runsPerSession, ends);
}

// Resident set size of one process, in KiB; 0 once it is gone.
long ResidentKiB(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Least-squares slope of y over x.
double Slope(const std::vector<std::pair<double, double>>& points) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const auto& [x, y] : points) sx += x, sy += y, sxx += x * x, sxy += x * y;
  const double n = static_cast<double>(points.size());
  const double d = n * sxx - sx * sx;
  return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

// One long process: memory sampled while it plays, its growth reported. A
// small allocator quarantine keeps the sanitizer's own holding from looking like growth.
TEST(Soak, ResidentMemoryOfOneLongSessionIsSampledAndItsSlopeReported) {
  const int runs = Bounded() ? 40 : 2000;
  ScenarioFolder folder("soak-memory");
  std::vector<std::pair<double, double>> samples;
  const auto start = std::chrono::steady_clock::now();
  const VelmoResult r = folder.RunWatched(
      BotArgs(7, runs, "non-organic"), {"ASAN_OPTIONS=quarantine_size_mb=8:detect_leaks=1"},
      std::chrono::milliseconds(100), [&](int pid) {
        const long kib = ResidentKiB(pid);
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - start;
        if (kib > 0) samples.emplace_back(t.count(), static_cast<double>(kib));
      });
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(samples.size(), 10u);
  // The first quarter is start-up (scene, fonts, the allocator filling its
  // caches) and the last tenth may be the shutdown: the middle is play.
  const auto n = static_cast<long>(samples.size());
  const std::vector<std::pair<double, double>> steady(samples.begin() + n / 4, samples.end() - n / 10);
  const double seconds = samples.back().first;
  const double slope = Slope(steady);
  std::printf("%d runs in %.1f s; resident %.0f KiB after start-up, %.0f KiB late in play; slope %.1f KiB/min (%.2f KiB/run)\n",
              runs, seconds, steady.front().second, steady.back().second, slope * 60, slope * seconds / runs);
}

}  // namespace
}  // namespace velmo::scenario

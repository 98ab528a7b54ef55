#pragma once
// The command line of `velmo balance`, and of one of its workers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::balance {

// The idle player never steers: its runs end where the track first asks for a dodge.
enum class Steering { Bot, Random, Idle };
constexpr Steering kSteerings[] = {Steering::Bot, Steering::Random, Steering::Idle};
std::string_view SteeringName(Steering s);  // "bot", "random", "idle"

struct BalanceOptions {
  int runs = 20;
  uint64_t firstSeed = 1, lastSeed = 50;
  std::string out = "build/balance/report.html";
  int jobs = 0;  // 0: one per core
  double maxRunSeconds = 600;
  std::string keep;  // a folder to keep the workers' stores, traces and records in; empty: a temporary one

  // Set for a worker: plays the runs of one seed with one steering into `folder`.
  bool worker = false;
  uint64_t seed = 1;
  Steering steering = Steering::Bot;
  std::string folder;
};

// Throws std::invalid_argument naming the bad flag or value.
BalanceOptions ParseBalanceOptions(const std::vector<std::string_view>& args);
std::string BalanceUsage();

// The flags that make a worker of these options.
std::vector<std::string> WorkerArgs(const BalanceOptions& options, uint64_t seed, Steering steering,
                                    const std::string& folder);

}  // namespace velmo::balance

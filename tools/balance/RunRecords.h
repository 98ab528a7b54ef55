#pragma once
// What a worker writes of its player's runs (runs.jsonl in its folder), and
// the totals of the "run" records of a trace, which the report is checked against.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "balance/BalanceOptions.h"

namespace velmo::balance {

// One end of a run (a continued run ends twice), as the run log reports it,
// with where it happened.
struct EndRecord {
  int run = 0;
  int32_t distance = 0, gems = 0, cash = 0;
  double time = 0;
  std::string end;  // "Falling", "Finish", "Timeout"
  int wave = 0;     // the speed wave in force, from 1
  int level = 1;    // the level the ball was in, from its run record
  std::string piece;  // the kind of piece that ended it, from its run record
};

// The ball over one stretch of a run's play time, ending at `until` seconds.
struct SpeedRecord {
  int run = 0;
  int until = 0;
  double speed = 0;  // the ball's mean speed, units per second
  double pace = 0;   // distance gained per second
};

// One run as a whole, once it is over.
struct RunRecord {
  int run = 0;
  int ballsSpent = 0, ballsRefilled = 0;
  int32_t balance = 0;  // the stored cash balance after the run, in cents
  int32_t ceiling = 0;  // the install's ceiling of the balance
};

struct PlayerRecords {
  uint64_t seed = 0;
  Steering steering = Steering::Bot;
  std::vector<EndRecord> ends;
  std::vector<RunRecord> runs;
  std::vector<SpeedRecord> speeds;
};

void WriteRecords(const std::string& path, const PlayerRecords& records);
// Throws std::runtime_error naming the file and line that cannot be read.
PlayerRecords ReadRecords(const std::string& path);

struct TraceTotals {
  int records = 0;
  int64_t distance = 0, gems = 0, cash = 0;
  std::map<std::string, int> ends;
  std::map<std::string, int> pieces;  // "PIECE END": ends of that kind on that kind of piece
  bool operator==(const TraceTotals&) const = default;
};
TraceTotals TotalsOf(const std::vector<EndRecord>& ends);
// The "run" records of a --trace file.
TraceTotals ReadTraceTotals(const std::string& path);

}  // namespace velmo::balance

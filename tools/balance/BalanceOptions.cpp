/*
 * Turns the command line into a BalanceOptions, and turns such options back into the arguments of
 * one worker. ParseBalanceOptions walks the arguments left to right, lets number helpers refuse
 * bad text, and reports trouble as std::invalid_argument with the flag in its message. WorkerArgs
 * writes flags that the same parser reads, with SteeringName as the shared spelling of a steering,
 * so a flag or name changed on one side must change on the other.
 */
#include "balance/BalanceOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstdio>
#include <stdexcept>

namespace velmo::balance {
namespace {

// from_chars takes no leading space or sign and stops at the first character that is no digit, so
// the end must be the end of the text: "12x" is refused though 12 was read. Empty text and numbers
// above 64 bits come back as an error.
uint64_t Whole(std::string_view text, std::string_view flag) {
  uint64_t v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(std::string(flag) + ": expected a whole number, got \"" + std::string(text) + "\"");
  return v;
}

uint64_t Positive(std::string_view text, std::string_view flag) {
  const uint64_t v = Whole(text, flag);
  if (v == 0) throw std::invalid_argument(std::string(flag) + ": expected a whole number above 0, got 0");
  return v;
}

}  // namespace

std::string_view SteeringName(Steering s) {
  switch (s) {
    case Steering::Bot: return "bot";
    case Steering::Random: return "random";
    case Steering::Idle: return "idle";
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return "bot";
}

std::string BalanceUsage() {
  return "usage: velmo balance [--runs N] [--seeds A..B] [--out FILE.html] [--jobs N] [--max-run-seconds S] "
         "[--keep FOLDER]\n"
         "  --runs N             runs per seed and player, each seed new players (default 20)\n"
         "  --seeds A..B         the seeds played, both ends included (default 1..50)\n"
         "  --out FILE.html      the report (default build/balance/report.html)\n"
         "  --jobs N             processes at once (default: one per core)\n"
         "  --max-run-seconds S  end a run after S seconds of play (default 600)\n"
         "  --keep FOLDER        keep each seed's store, trace and run records in FOLDER\n";
}

BalanceOptions ParseBalanceOptions(const std::vector<std::string_view>& args) {
  BalanceOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view flag = args[i];
    // Moves i onto the value, so the loop's own ++i then steps past it. Call it once per flag; a
    // second call would take the next argument too.
    auto value = [&]() -> std::string_view {
      if (i + 1 >= args.size()) throw std::invalid_argument(std::string(flag) + " needs a value");
      return args[++i];
    };
    if (flag == "--runs") {
      o.runs = static_cast<int>(Positive(value(), flag));
    } else if (flag == "--seeds") {
      const std::string_view v = value();
      // For "3..7" dots is 1, so the ends are "3" and "7". "5..5" is a single seed, and an empty
      // end such as "3.." fails in Whole.
      const size_t dots = v.find("..");
      if (dots == std::string_view::npos) throw std::invalid_argument("--seeds: expected A..B, got \"" + std::string(v) + "\"");
      o.firstSeed = Whole(v.substr(0, dots), flag);
      o.lastSeed = Whole(v.substr(dots + 2), flag);
      if (o.lastSeed < o.firstSeed) throw std::invalid_argument("--seeds: " + std::string(v) + " ends before it starts");
    } else if (flag == "--out") {
      o.out = value();
    } else if (flag == "--jobs") {
      o.jobs = static_cast<int>(Positive(value(), flag));
    } else if (flag == "--max-run-seconds") {
      const std::string_view v = value();
      double s = 0;
      auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), s);
      // Written as !(s > 0) rather than s <= 0 so that "nan", which from_chars can read, is
      // refused too.
      if (error != std::errc() || end != v.data() + v.size() || !(s > 0))
        throw std::invalid_argument("--max-run-seconds: expected seconds above 0, got \"" + std::string(v) + "\"");
      o.maxRunSeconds = s;
    } else if (flag == "--keep") {
      o.keep = value();
    } else if (flag == "--worker") {
      o.worker = true;
    } else if (flag == "--seed") {
      o.seed = Whole(value(), flag);
    } else if (flag == "--steering") {
      const std::string_view v = value();
      const auto* named = std::find_if(std::begin(kSteerings), std::end(kSteerings),
                                       [&](Steering s) { return SteeringName(s) == v; });
      if (named == std::end(kSteerings)) throw std::invalid_argument("--steering: expected bot, random or idle");
      o.steering = *named;
    } else if (flag == "--folder") {
      o.folder = value();
    } else {
      throw std::invalid_argument("unknown flag " + std::string(flag));
    }
  }
  // Checked after the loop, so --folder may stand before or after --worker.
  if (o.worker && o.folder.empty()) throw std::invalid_argument("--worker needs --folder");
  return o;
}

std::vector<std::string> WorkerArgs(const BalanceOptions& o, uint64_t seed, Steering steering, const std::string& folder) {
  char seconds[32];
  // %g writes 600 as "600" and a million as "1e+06"; the parser's from_chars reads both forms.
  std::snprintf(seconds, sizeof seconds, "%g", o.maxRunSeconds);
  return {"--worker", "--seed", std::to_string(seed), "--steering", std::string(SteeringName(steering)), "--runs",
          std::to_string(o.runs), "--max-run-seconds", seconds, "--folder", folder};
}

}  // namespace velmo::balance

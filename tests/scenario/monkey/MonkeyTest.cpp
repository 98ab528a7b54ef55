// Seeded random sessions: taps, drags, keys, application pauses, the bot
// switched on and off under the player's fingers, and host messages of every
// kind in any order. The sanitizer build must end each one normally, with a
// trace of valid JSON, on one store shared by all of them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/harness/VelmoProcess.h"

namespace velmo::scenario {
namespace {

// One random engine feeds every draw, so a session depends on all the draws made before it. The
// seed repeats the whole sequence of scripts, while a single later session cannot be made from it
// without making the earlier ones first.
class Monkey {
 public:
  explicit Monkey(uint64_t seed) : random_(seed) {}

  std::string Session() {
    std::ostringstream s;
    const int lines = Int(8, 40);
    for (int i = 0; i < lines; ++i) s << Line() << "\n";
    return s.str();
  }

 private:
  // Both ends are included, so Int(0, 9) == 0 comes up one time in ten. lo must not exceed hi,
  // which the distribution requires.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  std::string Fraction() {
    // The edges too, where no control is.
    const double v = Int(0, 9) == 0 ? Int(0, 1) : std::uniform_real_distribution<double>(0, 1)(random_);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
  }
  // The lower bound of 0.01 keeps the two printed decimals from rounding to 0.00.
  std::string Seconds(double hi) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", std::uniform_real_distribution<double>(0.01, hi)(random_));
    return buf;
  }
  template <class T>
  const T& Pick(const std::vector<T>& from) {
    // The list must not be empty, as Int(0, -1) would break the distribution's range. The result
    // refers into the list, which therefore has to outlive it.
    return from[static_cast<size_t>(Int(0, static_cast<int>(from.size()) - 1))];
  }

  std::string HostMessage() {
    static const std::vector<std::string> methods = {
        "WatchRewardVideoComplete", "ShowLoadingRewardVideoWindow", "HideLoadingRewardVideoWindow",
        "RewardVideoClosed",        "OnAppsFlyerReturnStatus",      "OnAppsFlyerReturnAdSet",
        "NoSuchMethod",             "onappsflyerreturnstatus"};
    // The twenty nines overflow even 64 bits, and -2147483648 is the lowest 32-bit int.
    static const std::vector<std::string> args = {
        "",     "0",   "1",  "-1", "2", " 1 ", "+1", "1x", "99999999999999999999", "-2147483648",
        "ünï", "日本", "\"quoted\"", "a,b;c", std::string(600, 'x')};
    std::string line = "host " + Pick(methods);
    const std::string& arg = Pick(args);
    // An empty argument drops the space as well, leaving just "host NAME".
    if (!arg.empty()) line += " " + arg;
    return line;
  }

  std::string Line() {
    // Fourteen equal chances: press, release and host messages have two each, and waits get the
    // three values left to default. Lines are drawn independently, so a release may come with no
    // press before it.
    switch (Int(0, 13)) {
      case 0:
      case 1: return "press " + Fraction() + " " + Fraction();
      case 2: return "move " + Fraction() + " " + Fraction();
      case 3:
      case 4: return "release";
      case 5: return "drag " + Fraction() + " " + Fraction() + " " + Fraction() + " " + Fraction() + " " + Seconds(0.6);
      case 6: return "key back";
      case 7: return Int(0, 1) ? "app-pause on" : "app-pause off";
      case 8: return Int(0, 1) ? "autoplay on" : "autoplay off";
      case 9:
      case 10: return HostMessage();
      default: return "wait " + Seconds(0.8);
    }
  }

  std::mt19937_64 random_;
};

// Gives the first line that is not JSON with its number, or "" when every line parses. Passing
// false turns parse exceptions off, so a bad line comes back as a discarded value; a blank line
// counts as bad too.
std::string BadTraceLine(const std::string& trace) {
  std::istringstream in(trace);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (nlohmann::json::parse(line, nullptr, false).is_discarded()) return std::to_string(n) + ": " + line;
  }
  return "";
}

TEST(Monkey, RandomSessionsEndNormallyWithValidTraces) {
  const int sessions = Bounded() ? 200 : 3000;
  const uint64_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  Monkey monkey(seed);
  ScenarioFolder folder("monkey");
  for (int i = 0; i < sessions; ++i) {
    const std::string script = monkey.Session();
    folder.Write("monkey.txt", script);
    const VelmoResult r = folder.Run({"--headless", "--seed", std::to_string(seed + static_cast<uint64_t>(i)),
                                      "--attribution", i % 2 ? "non-organic" : "organic", "--video-seconds", "0.5",
                                      "--script", "monkey.txt", "--trace", "t.jsonl", "--prefs", "store.db"});
    ASSERT_EQ(r.status, 0) << "session " << i << ":\n" << script << "\n" << r.err;
    // UndefinedBehaviorSanitizer by default prints "runtime error" and carries on, so the exit
    // status alone could miss it.
    ASSERT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
    ASSERT_EQ(BadTraceLine(folder.Read("t.jsonl")), "") << "session " << i << ":\n" << script;
  }
}

}  // namespace
}  // namespace velmo::scenario

/*
 * Plays one script twice with equal flags and compares the two traces and the two summaries as
 * whole strings. This is done for a script that completes and for one whose last command times
 * out, so a failing run has to be repeatable too.
 */
#include <gtest/gtest.h>

#include "scenario/harness/VelmoProcess.h"

namespace velmo::scenario {
namespace {

// Pointer, back key and application pause: everything a script feeds in.
constexpr const char* kPlayScript = R"(# a short session
wait 0.5
press 0.5 0.8
release
drag 0.2 0.7 0.8 0.7 0.75
key back
app-pause on
wait 0.25
app-pause off
wait-until screen=CashMenu 0.5
)";

// The status is the exit status expected of both runs.
struct Replay {
  std::string name;
  std::string script;
  int status;
};

// The same flags, seed, date and script, run twice on fresh stores: the same trace, byte for byte.
TEST(Determinism, TheSameRunTwiceWritesTheSameTraceByteForByte) {
  // Cutting the script at its last "wait-until" drops the tenth line, so "played" ends after
  // "app-pause off" with status 0. "failed" keeps that line and ends with status 1.
  const std::vector<Replay> replays = {
      {"played", std::string(kPlayScript, std::string_view(kPlayScript).rfind("wait-until")), 0},
      {"failed", kPlayScript, 1},
  };
  for (const auto& r : replays) {
    ScenarioFolder folder("determinism-" + r.name);
    folder.Write("play.txt", r.script);
    std::vector<std::string> traces, summaries;
    // Each run has its own store and trace under its letter, so the second does not start from
    // settings the first one saved.
    for (const char* run : {"a", "b"}) {
      VelmoResult result = folder.Run({"--headless", "--seed", "7", "--date", "2026-03-01 09:30:00", "--script",
                                       "play.txt", "--trace", std::string(run) + ".jsonl", "--prefs",
                                       std::string(run) + "/prefs.db", "--summary"});
      EXPECT_EQ(result.status, r.status) << r.name << "\n" << result.err;
      traces.push_back(folder.Read(std::string(run) + ".jsonl"));
      summaries.push_back(result.out);
    }
    EXPECT_EQ(traces[0], traces[1]) << r.name;
    EXPECT_NE(traces[0].find("{\"frame\":0,\"t\":0.000000,\"kind\":\"state\",\"state\":\"Menu\"}\n"), std::string::npos)
        << "the game reports its phase from the first scene load:\n"
        << traces[0];
    EXPECT_EQ(summaries[0], summaries[1]) << r.name;
    EXPECT_NE(summaries[0].find("seed: 7\n"), std::string::npos) << summaries[0];
    // The reported line is 10 because the script's opening # line is counted as well.
    if (r.status != 0) {
      EXPECT_NE(traces[0].find("\"kind\":\"log\",\"level\":\"error\",\"text\":\"script play.txt:10: "
                               "wait-until screen=CashMenu 0.5: not reached within 0.5 s"),
                std::string::npos)
          << traces[0];
    }
  }
}

}  // namespace
}  // namespace velmo::scenario

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/harness/VelmoProcess.h"
#include "scenario/menus/TraceLines.h"

namespace velmo::scenario {
namespace {

const std::regex kRunRecord(
    R"re("kind":"run","distance":\d+,"gems":\d+,"cash":\d+,"time":\d+\.\d,"end":"(Falling|Finish|Timeout)","level":[1-9]\d*,"piece":"\w+"\})re");

int TableRows(const std::string& out) {
  int rows = 0;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, std::regex(R"re(^\s+\d+\s+\d+\s+\d+\s+\d+\.\d\s+(Falling|Finish|Timeout)$)re"))) ++rows;
  return rows;
}

// With the bot or with nobody steering, runs asked for are played back to back.
TEST(AutoplayScenario, ARunThatGoesOnTooLongEndsAsATimeoutAndIsNotContinued) {
  for (const char* steering : {"--autoplay", "--summary"}) {
    ScenarioFolder folder("autoplay-timeout");
    const VelmoResult r = folder.Run({"--headless", steering, "--runs", "2", "--seed", "3", "--max-run-seconds", "2",
                                      "--trace", "t.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto runs = Lines(folder.Read("t.jsonl"), "run");
    ASSERT_EQ(runs.size(), 2u) << steering;
    for (const TraceLine& line : runs) {
      EXPECT_TRUE(std::regex_search(line.text, kRunRecord)) << line.text;
      // Two seconds in, the ball is still on the run-in before the first level gate.
      EXPECT_NE(line.text.find("\"end\":\"Timeout\",\"level\":1,\"piece\":\"TrackStart\""), std::string::npos)
          << line.text;
    }
    EXPECT_NE(r.out.find("run  distance   gems    time  end"), std::string::npos) << r.out;
    EXPECT_EQ(TableRows(r.out), 2) << r.out;
  }
}

// Nobody steering, the ball rolls down the middle: the first level puts
// something in its way, and the run record names the piece kind that ended it.
TEST(AutoplayScenario, WithNobodySteeringTheFirstLevelEndsTheRunOnAPieceThatShutsTheMiddle) {
  const std::regex firstDodge(R"re("end":"(Finish|Falling)","level":1,"piece":"(MiddleBlock|Slalom|Slider|Pendulum|Fork)")re");
  for (const char* seed : {"1", "2", "3", "4"}) {
    ScenarioFolder folder("autoplay-first-dodge");
    const VelmoResult r = folder.Run({"--headless", "--runs", "1", "--seed", seed, "--trace", "t.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto runs = Lines(folder.Read("t.jsonl"), "run");
    ASSERT_FALSE(runs.empty()) << "seed " << seed;
    EXPECT_TRUE(std::regex_search(runs.front().text, firstDodge)) << "seed " << seed << ": " << runs.front().text;
  }
}

// The first line of `trace` at or after `from` that holds `part`; npos when none does.
size_t FindRecord(const std::vector<std::string>& trace, size_t from, const std::string& part) {
  for (size_t i = from; i < trace.size(); ++i)
    if (trace[i].find(part) != std::string::npos) return i;
  return std::string::npos;
}

std::vector<std::string> TraceRecords(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Two runs, each continued once: every step between them is a screen's own
// handler answering a tap, as the host calls and screen records show in order.
TEST(AutoplayScenario, TheBotTapsThroughTheMenusBetweenAndWithinRuns) {
  ScenarioFolder folder("autoplay-menus");
  const VelmoResult r = folder.Run({"--headless", "--autoplay", "--runs", "2", "--seed", "1", "--trace", "t.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = folder.Read("t.jsonl");
  const auto trace = TraceRecords(text);

  const std::string playing = "\"state\":\"Playing\"";
  const std::string runEnd = "\"kind\":\"run\"";
  const std::string video = "\"method\":\"showRewardBasedVideo\"";
  const std::vector<std::string> road = {
      Shown("GameStartMenu"), playing, runEnd,
      Shown("AskingContinueMenu"), video, Shown("AdOverlay"), playing, "\"name\":\"velmo_video_reward\"", runEnd,
      Shown("GameOverMenu"), "\"method\":\"showInterstitial\"", playing, runEnd,
      Shown("AskingContinueMenu"), video, playing, runEnd,
      Shown("GameOverMenu"),
  };
  size_t at = 0;
  for (size_t step = 0; step < road.size(); ++step) {
    at = FindRecord(trace, at, road[step]);
    ASSERT_NE(at, std::string::npos) << "step " << step << " (" << road[step] << ") is missing after the one before:\n"
                                     << text;
    ++at;
  }
  // Nothing but these taps moved the game on: no more runs, continues or new runs than asked for.
  EXPECT_EQ(Lines(text, "run").size(), 4u);
  EXPECT_EQ(Lines(text, "state", playing).size(), 4u);
  EXPECT_EQ(Lines(text, "host", "showRewardBasedVideo").size(), 2u);
  EXPECT_EQ(Lines(text, "host", "showInterstitial").size(), 1u);
  EXPECT_EQ(FindRecord(trace, at, {playing}), std::string::npos) << "the bot quits on the last game-over screen";

  EXPECT_EQ(TableRows(r.out), 4) << r.out;
  EXPECT_NE(r.out.find("screens passed:\n"
                       "  1  start: play; continue offer: continue by video; game over: play again\n"
                       "  2  continue offer: continue by video; game over\n"),
            std::string::npos)
      << r.out;
}

TEST(AutoplayScenario, ScriptTurnsTheBotOnAndOffAndRejectsOtherWords) {
  ScenarioFolder folder("autoplay-script");
  folder.Write("on.txt", "autoplay on\nwait 3\nautoplay off\nwait 1\n");
  const VelmoResult ok = folder.Run({"--headless", "--script", "on.txt", "--trace", "t.jsonl"});
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(Lines(folder.Read("t.jsonl"), "state", "\"state\":\"Playing\"").size(), 1u) << "the bot started a run";

  folder.Write("bad.txt", "wait 1\nautoplay maybe\n");
  const VelmoResult bad = folder.Run({"--headless", "--script", "bad.txt"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("bad.txt:2"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("autoplay"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace velmo::scenario

namespace velmo::scenario {
namespace {

TEST(AutoplayScenario, TheBotPlaysTheSameWayForTheSameSeed) {
  std::string traces[2];
  for (std::string& trace : traces) {
    ScenarioFolder folder("autoplay-replay");
    const VelmoResult r = folder.Run({"--headless", "--autoplay", "--runs", "1", "--seed", "4", "--date",
                                      "2026-07-19 10:30:00", "--max-run-seconds", "20", "--trace", "t.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    trace = folder.Read("t.jsonl");
  }
  EXPECT_FALSE(Lines(traces[0], "run").empty());
  EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
}  // namespace velmo::scenario

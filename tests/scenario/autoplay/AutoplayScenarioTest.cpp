#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "scenario/harness/VelmoProcess.h"
#include "scenario/menus/TraceLines.h"

namespace velmo::scenario {
namespace {

const std::regex kRunRecord(
    R"re("kind":"run","distance":\d+,"gems":\d+,"cash":\d+,"time":\d+\.\d,"end":"(Falling|Finish|Timeout)"\})re");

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
      EXPECT_NE(line.text.find("\"end\":\"Timeout\""), std::string::npos) << line.text;
    }
    EXPECT_NE(r.out.find("run  distance   gems    time  end"), std::string::npos) << r.out;
    EXPECT_EQ(TableRows(r.out), 2) << r.out;
  }
}

TEST(AutoplayScenario, AContinuedRunEndsTwiceAndTheTableShowsBothEnds) {
  ScenarioFolder folder("autoplay-continue");
  const VelmoResult r = folder.Run({"--headless", "--autoplay", "--runs", "1", "--seed", "1", "--trace", "t.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto runs = Lines(folder.Read("t.jsonl"), "run");
  ASSERT_EQ(runs.size(), 2u) << "the game offers one continue per run";
  for (const TraceLine& line : runs) EXPECT_TRUE(std::regex_search(line.text, kRunRecord)) << line.text;
  EXPECT_LT(runs[0].t, runs[1].t);
  EXPECT_EQ(TableRows(r.out), 2) << r.out;
  // The continue comes through the game's own respawn.
  EXPECT_EQ(Lines(folder.Read("t.jsonl"), "state", "\"state\":\"Playing\"").size(), 2u);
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

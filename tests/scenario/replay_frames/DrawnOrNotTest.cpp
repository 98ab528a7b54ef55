#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/harness/VelmoProcess.h"
#include "scenario/menus/TraceLines.h"

namespace velmo::scenario {
namespace {

// Work that only changes what is drawn (particles, turning decorations,
// scrolling textures) is left out where nothing is drawn: the bot's run must
// go exactly the same way drawn offscreen as headless.
TEST(DrawnOrNot, TheSameSeedPlaysTheSameWithAndWithoutDrawing) {
  const std::vector<std::string> play = {"--autoplay", "--runs", "1", "--max-run-seconds", "12", "--seed", "6",
                                         "--date", "2026-07-19 10:30:00", "--trace", "t.jsonl"};
  const std::vector<std::string> modes[2] = {{"--headless"}, {"--offscreen", "--fixed-dt", "--size", "270x480"}};
  std::string traces[2];
  for (int i = 0; i < 2; ++i) {
    ScenarioFolder folder("drawn-or-not");
    std::vector<std::string> args = modes[i];
    args.insert(args.end(), play.begin(), play.end());
    const VelmoResult r = folder.Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    traces[i] = folder.Read("t.jsonl");
  }
  EXPECT_FALSE(Lines(traces[0], "run").empty());
  EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
}  // namespace velmo::scenario

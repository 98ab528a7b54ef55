#include <gtest/gtest.h>

#include <algorithm>

#include "platform/replay/RecordingFile.h"
#include "scenario/harness/VelmoProcess.h"

namespace velmo::scenario {
namespace {

// Drawn offscreen without --fixed-dt, every frame lasts as long as it really
// took; the replay gives each frame its recorded time, also headless.
TEST(RealFrameTimes, ASessionAtRealFrameTimesReplaysExactlyHeadless) {
  ScenarioFolder folder("replay-real-times");
  const VelmoResult recorded =
      folder.Run({"--offscreen", "--size", "270x480", "--autoplay", "--runs", "1", "--max-run-seconds", "5", "--seed",
                  "8", "--prefs", "rec/prefs.db", "--record", "rec.vrec", "--trace", "rec.jsonl"});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const auto r = platform::replay::ReadRecording(folder.Read("rec.vrec"));
  ASSERT_FALSE(r.header.fixedStep);
  ASSERT_EQ(r.frameMicros.size(), r.frames);
  EXPECT_NE(*std::min_element(r.frameMicros.begin(), r.frameMicros.end()),
            *std::max_element(r.frameMicros.begin(), r.frameMicros.end()))
      << "real frames do not all take the same time";

  const VelmoResult replayed = folder.Run({"--headless", "--replay", "rec.vrec", "--trace", "rep.jsonl"});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("state checkpoints match"), std::string::npos) << replayed.out;
  EXPECT_EQ(folder.Read("rep.jsonl"), folder.Read("rec.jsonl"));
}

}  // namespace
}  // namespace velmo::scenario

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/replay/BuildIdentity.h"
#include "platform/replay/RecordingFile.h"
#include "scenario/harness/VelmoProcess.h"

namespace velmo::scenario {
namespace {

using platform::replay::EncodeRecording;
using platform::replay::ReadRecording;
using platform::replay::Recording;

const std::vector<std::string> kDate = {"--date", "2026-03-01 09:30:00"};

// A bot run of `seconds` at most, recorded with its trace.
VelmoResult RecordBotRun(const ScenarioFolder& folder, int seed, const std::string& name, int seconds = 15) {
  std::vector<std::string> args = {"--headless", "--autoplay", "--runs", "1", "--seed", std::to_string(seed),
                                   "--max-run-seconds", std::to_string(seconds), "--prefs", name + "/prefs.db",
                                   "--record", name + ".vrec", "--trace", name + ".jsonl"};
  args.insert(args.end(), kDate.begin(), kDate.end());
  return folder.Run(args);
}

VelmoResult Replay(const ScenarioFolder& folder, const std::string& file, const std::string& trace) {
  return folder.Run({"--headless", "--replay", file, "--trace", trace});
}

// The replay plays the same game: every checkpoint matches, and it writes the
// same trace as the session it came from, without touching the player's store.
TEST(ReplayScenario, BotRunsOfThreeSeedsReplayWithEveryCheckpointMatching) {
  for (int seed : {1, 2, 3}) {
    ScenarioFolder folder("replay-seed");
    const VelmoResult recorded = RecordBotRun(folder, seed, "rec");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string storeBefore = folder.Read("rec/prefs.db");

    const VelmoResult replayed = Replay(folder, "rec.vrec", "rep.jsonl");
    ASSERT_EQ(replayed.status, 0) << "seed " << seed << "\n" << replayed.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(replayed.out, m, std::regex(R"(rec.vrec: (\d+) frames, all (\d+) state checkpoints match)")))
        << replayed.out;
    EXPECT_GE(std::stoi(m[2]), std::stoi(m[1]) / 60) << "a checkpoint every 60 frames";
    EXPECT_EQ(folder.Read("rep.jsonl"), folder.Read("rec.jsonl")) << "seed " << seed;
    EXPECT_EQ(folder.Read("rec/prefs.db"), storeBefore);
    EXPECT_FALSE(folder.Exists("data/velmo/prefs.db")) << "a replay works on its own copy of the store";
  }
}

// One pointer press played a frame late: the replay stops at the first
// checkpoint after it, naming the frame and what differs.
TEST(ReplayScenario, AnInputMovedByOneFrameIsReportedAtTheNextCheckpoint) {
  ScenarioFolder folder("replay-edited");
  ASSERT_EQ(RecordBotRun(folder, 4, "rec").status, 0);
  Recording r = ReadRecording(folder.Read("rec.vrec"));
  // A press in the middle of the run, where the ball is steered.
  size_t press = r.pointer.size() / 2;
  while (press < r.pointer.size() && r.pointer[press].kind != platform::Input::Kind::Down) ++press;
  ASSERT_LT(press, r.pointer.size());
  const uint64_t moved = ++r.pointer[press].frame;
  for (size_t i = press + 1; i < r.pointer.size() && r.pointer[i].frame < moved; ++i) r.pointer[i].frame = moved;
  folder.Write("edited.vrec", EncodeRecording(r));

  const VelmoResult replayed = Replay(folder, "edited.vrec", "rep.jsonl");
  EXPECT_EQ(replayed.status, 1) << replayed.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(replayed.err, m, std::regex(R"(replay edited.vrec: frame (\d+): the state differs from the recording: .*ball)")))
      << replayed.err;
  const uint64_t reported = std::stoull(m[1]);
  EXPECT_GE(reported, moved);
  EXPECT_LE(reported, moved + 60) << replayed.err;
}

// The bot ends a run at its time limit at the very end of a frame, after the
// other services; a limit that ends the run on a checkpoint frame must be in
// that checkpoint both when recording and when replaying.
TEST(ReplayScenario, ARunEndedByItsTimeLimitOnACheckpointFrameReplays) {
  ScenarioFolder folder("replay-timeout");
  const std::vector<std::string> bot = {"--headless", "--autoplay", "--runs", "1", "--seed", "8"};
  std::vector<std::string> probe = bot;
  probe.insert(probe.end(), {"--frames", "120", "--prefs", "probe/prefs.db", "--trace", "probe.jsonl"});
  ASSERT_EQ(folder.Run(probe).status, 0);
  std::smatch m;
  const std::string probed = folder.Read("probe.jsonl");
  ASSERT_TRUE(std::regex_search(probed, m, std::regex(R"(\{"frame":(\d+),[^\n]*"state":"Playing")"))) << probed;
  // Half a frame short of the time played by the end of frame 300, which passes it.
  constexpr int kEnd = 300;
  const double limit = (kEnd - std::stoi(m[1]) + 0.5) / 60;

  std::vector<std::string> record = bot;
  record.insert(record.end(), {"--max-run-seconds", std::to_string(limit), "--prefs", "rec/prefs.db", "--record",
                               "rec.vrec", "--trace", "rec.jsonl"});
  ASSERT_EQ(folder.Run(record).status, 0);
  const std::string trace = folder.Read("rec.jsonl");
  ASSERT_TRUE(std::regex_search(trace, std::regex("\\{\"frame\":" + std::to_string(kEnd) + ",[^\\n]*\"end\":\"Timeout\"")))
      << trace;

  const VelmoResult replayed = Replay(folder, "rec.vrec", "rep.jsonl");
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("state checkpoints match"), std::string::npos) << replayed.out;
  EXPECT_EQ(folder.Read("rep.jsonl"), trace);
}

// A slider a script set between runs is set again at its frame: without it
// the next run steers otherwise and the replay says so.
TEST(ReplayScenario, AScriptsSliderSettingReplaysAndIsNeededToReplay) {
  ScenarioFolder folder("replay-slider");
  folder.Write("set.txt", R"(autoplay on
wait-until screen=GameOverMenu 120
autoplay off
set GameOverMenu/sliderSensitivity 9.5
autoplay on
wait-until state=Playing 30
wait 6
)");
  std::vector<std::string> args = {"--headless", "--seed", "4", "--script", "set.txt", "--prefs", "rec/prefs.db",
                                   "--record", "rec.vrec", "--trace", "rec.jsonl", "--max-run-seconds", "10"};
  args.insert(args.end(), kDate.begin(), kDate.end());
  ASSERT_EQ(folder.Run(args).status, 0);
  const VelmoResult replayed = Replay(folder, "rec.vrec", "rep.jsonl");
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(folder.Read("rep.jsonl"), folder.Read("rec.jsonl"));

  Recording without = ReadRecording(folder.Read("rec.vrec"));
  ASSERT_EQ(without.sliders.size(), 1u);
  without.sliders.clear();
  folder.Write("without.vrec", EncodeRecording(without));
  const VelmoResult differs = Replay(folder, "without.vrec", "without.jsonl");
  EXPECT_EQ(differs.status, 1);
  EXPECT_NE(differs.err.find("the state differs from the recording"), std::string::npos) << differs.err;
}

// Files that cannot be replayed are refused before the first frame, saying why.
TEST(ReplayScenario, AFileOfAnotherBuildACutFileAndFlagsItFixesAreRefused) {
  ScenarioFolder folder("replay-refused");
  ASSERT_EQ(RecordBotRun(folder, 5, "rec", 3).status, 0);
  const std::string good = folder.Read("rec.vrec");
  Recording other = ReadRecording(good);
  other.header.build.sourceHash = "ffffffffffffffff";
  folder.Write("other.vrec", EncodeRecording(other));
  folder.Write("cut.vrec", good.substr(0, good.size() / 2));
  folder.Write("trace.vrec", folder.Read("rec.jsonl"));

  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--replay", "other.vrec"},
       "the recording other.vrec is refused: it was made by velmo " + platform::replay::ThisBuild().version +
           " (sources ffffffffffffffff)"},
      {{"--headless", "--replay", "cut.vrec"}, "the recording cut.vrec is refused: byte"},
      {{"--headless", "--replay", "trace.vrec"}, "is refused: this is not a velmo recording"},
      {{"--headless", "--replay", "missing.vrec"}, "the recording missing.vrec is refused: cannot be opened"},
      {{"--headless", "--replay", "rec.vrec", "--seed", "9"}, "--seed cannot be given with --replay"},
  };
  for (const Case& c : cases) {
    const VelmoResult r = folder.Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[2];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("AddressSanitizer"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace velmo::scenario

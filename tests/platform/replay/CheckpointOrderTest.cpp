#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/replay/Recorder.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/Replayer.h"
#include "support/TempDir.h"

namespace velmo::platform::replay {
namespace {

// A game service that ends the run at the end of the frame whose time takes
// the played seconds past a limit, as the bot's run log does.
class RunTimer : public EngineService {
 public:
  RunTimer(Engine& engine, double limit) : engine_(engine), limit_(limit) {}
  void OnFrameEnd() override {
    played_ += engine_.clock().deltaTimeExact();
    if (played_ > limit_) over_ = true;
  }
  bool over() const { return over_; }

 private:
  Engine& engine_;
  double limit_;
  double played_ = 0;
  bool over_ = false;
};

GameDigest RunOver() {
  return [](Engine& engine, StateDigest& digest) { digest.Integer("over", engine.service<RunTimer>()->over()); };
}

constexpr uint64_t kFrames = 90;  // checkpoints at frames 60 and 90

struct Case {
  const char* name;
  std::vector<uint32_t> frameMicros;  // repeated over the frames
  double limit;                       // the run ends in the frame that passes it
};

class CheckpointOrder : public ::testing::TestWithParam<Case> {};

// The runner adds the replayer before the game's services and the recorder
// after them; a checkpoint must see the frame whole either way.
TEST_P(CheckpointOrder, AServiceEndingTheFrameChangesTheStateOnBothSidesOfTheCheckpoint) {
  const Case& c = GetParam();
  const test::TempDir dir;
  const std::string path = dir.File("run.vrec");
  {
    Engine engine({.fixedStep = false});
    engine.AddService(std::make_unique<RunTimer>(engine, c.limit));
    RecordingHeader header;
    header.fixedStep = false;
    header.date = "2026-03-01 09:30:00";
    Recorder& recorder = engine.AddService(std::make_unique<Recorder>(engine, path, header, RunOver()));
    recorder.Attach();
    for (uint64_t f = 0; f < kFrames; ++f)
      engine.RunFrame(recorder.FrameTime(c.frameMicros[f % c.frameMicros.size()] / 1e6));
    recorder.Finish();
    ASSERT_TRUE(engine.service<RunTimer>()->over()) << "the run never ended";
  }
  std::ifstream in(path, std::ios::binary);
  Recording recording = ReadRecording(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_EQ(recording.checkpoints.size(), 2u);

  Engine engine({.fixedStep = false});
  Replayer& replayer = engine.AddService(std::make_unique<Replayer>(engine, std::move(recording), RunOver()));
  engine.AddService(std::make_unique<RunTimer>(engine, c.limit));
  replayer.Attach();
  while (!replayer.finished()) engine.RunFrame(replayer.FrameTime());
  EXPECT_FALSE(replayer.failed()) << replayer.failure();
  EXPECT_EQ(replayer.checkpointsMatched(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    RunEnds, CheckpointOrder,
    ::testing::Values(Case{"OnACheckpointFrame", {50'000}, 2.975},   // frame 60
                      Case{"OnTheLastFrame", {10'000, 40'000}, 2.23},  // frame 90
                      Case{"BetweenCheckpoints", {50'000}, 3.425}),    // frame 69
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmo::platform::replay

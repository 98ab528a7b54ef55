#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "ball/BallController.h"
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "content/Content.h"
#include "core/PlayerData.h"
#include "support/TempDir.h"

namespace velmo::test {
namespace {

// Short runs, each ended for going on too long, so the menus come round quickly.
class RunDriverTest : public ::testing::Test {
 protected:
  RunDriverTest() {
    options.headless = true;
    options.autoplay = true;
    options.runs = 2;
    options.seed = 5;
    options.maxRunSeconds = 2;
    options.date = platform::LocalDateTime{2026, 7, 19, 10, 30, 0};
  }

  // Plays until the driver quits; false when it never does.
  bool Play(HeadlessGame& game) {
    platform::Engine& engine = game.engine();
    while (!engine.quitRequested() && engine.clock().time() < 120) engine.RunFrame();
    return engine.quitRequested();
  }

  TempDir dir;
  platform::runner::RunOptions options;
};

TEST_F(RunDriverTest, ARunEndedForTimeIsNotContinuedAndTheLastBallIsRefilledByVideo) {
  HeadlessGame game(options, dir.File("prefs.db"));
  PlayerData::BallCount(1);
  ASSERT_TRUE(Play(game));
  EXPECT_EQ(game.autoplay().route().Text(),
            "  1  start: play; continue offer: skip; game over: refill balls by video, play again\n"
            "  2  continue offer: skip; game over\n");
  EXPECT_EQ(PlayerData::BallCount(), 19) << "20 for the video, one taken by the second run";
  ASSERT_EQ(game.autoplay().log().ends().size(), 2u);
}

// Time is up, whatever the ball would do next: it stays where the run ended,
// so no fall or crash ends that run a second time.
TEST_F(RunDriverTest, ARunEndedForTimeStopsTheBallWhereItIs) {
  HeadlessGame game(options, dir.File("prefs.db"));
  platform::Engine& engine = game.engine();
  const auto& ends = game.autoplay().log().ends();
  while (ends.empty() && engine.clock().time() < 30) engine.RunFrame();
  ASSERT_EQ(ends.size(), 1u);
  ASSERT_EQ(ends[0].end, "Timeout");
  const platform::Ref<BallController> ball = GameManager::Instance()->Ball;
  const platform::Vec3 stopped = ball->transform().position();
  // Until the bot skips the continue offer, 2 s on.
  for (int frame = 0; frame < 90; ++frame) engine.RunFrame();
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->transform().position(), stopped);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(RunDriverTest, WithNoBallAtAllTheStartScreenIsRefilledFirst) {
  HeadlessGame game(options, dir.File("prefs.db"));
  PlayerData::BallCount(0);
  // A start screen that sees the empty stock from its creation on.
  game.engine().LoadScene(content::kGameScene);
  ASSERT_TRUE(Play(game));
  EXPECT_EQ(game.autoplay().route().Text(),
            "  1  start: refill balls by video, play; continue offer: skip; game over: play again\n"
            "  2  continue offer: skip; game over\n");
  EXPECT_EQ(PlayerData::BallCount(), 18);
}

// The back key closes an advert before its end, which grants nothing: the bot
// taps the refill again, and gives up when no video ever gets through.
TEST_F(RunDriverTest, ARefillVideoClosedEarlyIsAskedForAgainAndNotForever) {
  struct Case {
    int adsClosed;
    std::string firstRoute;
    int32_t balls;
    size_t ends;
  };
  const std::string refill = "refill balls by video";
  const std::vector<Case> cases = {
      {1, "  1  start: play; continue offer: skip; game over: " + refill + ", " + refill + ", play again\n", 19, 2},
      {1000, "  1  start: play; continue offer: skip; game over: " + refill + ", " + refill + ", " + refill + ", " + refill + "\n",
       0, 1},
  };
  for (const Case& c : cases) {
    TempDir store;
    HeadlessGame game(options, store.File("prefs.db"));
    PlayerData::BallCount(1);
    platform::Engine& engine = game.engine();
    int closed = 0;
    bool adUp = false;
    while (!engine.quitRequested() && engine.clock().time() < 120) {
      const bool up = engine.telemetry().IsScreenShown("AdOverlay");
      if (up && !adUp && closed < c.adsClosed) {
        engine.service<platform::Input>()->QueueBackKey();
        ++closed;
      }
      adUp = up;
      engine.RunFrame();
    }
    ASSERT_TRUE(engine.quitRequested()) << c.adsClosed;
    EXPECT_EQ(game.autoplay().route().Text().substr(0, c.firstRoute.size()), c.firstRoute);
    EXPECT_EQ(PlayerData::BallCount(), c.balls);
    EXPECT_EQ(game.autoplay().log().ends().size(), c.ends);
  }
}

// A ball put back by a continue can crash in the very frame that frees it:
// the phase goes from GameOver through Playing to Finish between two frame
// ends, and that end is a run record as much as any other; a phase that stays
// ended is not counted again.
TEST_F(RunDriverTest, AnEndInTheFrameAContinueFreesTheBallIsCountedOnce) {
  options.autoplay = false;
  options.runs.reset();
  HeadlessGame game(options, dir.File("prefs.db"));
  platform::Engine& engine = game.engine();
  engine.RunFrame();
  GameManager& gm = *GameManager::Instance();
  const auto& ends = game.autoplay().log().ends();
  gm.StartGame();
  engine.RunFrame();
  gm.state(GameManager::State::Finish);
  engine.RunFrame();
  ASSERT_EQ(ends.size(), 1u);
  gm.state(GameManager::State::GameOver);
  engine.RunFrame();
  gm.state(GameManager::State::Playing);
  gm.state(GameManager::State::Finish);
  engine.RunFrame();
  engine.RunFrame();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[1].end, "Finish");
  EXPECT_EQ(ends[1].run, 1) << "the continue's end belongs to the run it continued";
}

}  // namespace
}  // namespace velmo::test

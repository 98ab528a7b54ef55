#include "BallFixture.h"

namespace velmo::test {
namespace {

class FallTest : public BallFixture {
 protected:
  void SetUp() override {
    BallFixture::SetUp();
    gm().StartGame();
  }
  // Holds the ball still at this height above the start, with or without ground below.
  void Hang(float height) {
    ball().transform().position(content::kBallStart + platform::Vec3{0, height, 0});
    body().useGravity(false);
    body().velocity({});
  }
};

TEST_F(FallTest, MoreThanFourSecondsWithoutGroundStartsOneFall) {
  Hang(30);
  const size_t routinesBefore = engine().scheduler().routineCount();
  Frames(240);  // exactly 4 s: not more
  EXPECT_EQ(gm().state(), GameManager::State::Playing);
  EXPECT_FALSE(ball().isFalling);
  Frames(1);
  EXPECT_EQ(gm().state(), GameManager::State::Falling);
  EXPECT_TRUE(ball().isFalling);
  Frames(10);
  EXPECT_EQ(engine().scheduler().routineCount(), routinesBefore + 1) << "one fall routine, however many frames follow";
  Frames(50);
  EXPECT_EQ(gm().state(), GameManager::State::GameOver) << "game over 1 s after the fall began";
  EXPECT_TRUE(ball().object().activeSelf()) << "the game over stopped the fall routine before it hid the ball";
}

TEST_F(FallTest, GroundWithinTwoUnitsResetsTheCount) {
  Hang(30);
  Frames(200);
  EXPECT_GT(ball().noTouchPathTime, 3.0f);
  Hang(1.2f);  // 1.8 above the slope's surface: the downward ray finds it
  Frames(1);
  EXPECT_EQ(ball().noTouchPathTime, 0);
  Hang(30);
  Frames(200);
  EXPECT_EQ(gm().state(), GameManager::State::Playing);
}

TEST_F(FallTest, FallRoutineHidesTheBallTwoSecondsLater) {
  gm().state(GameManager::State::Playing);
  ball().StartRoutine(ball().FallingCo());
  EXPECT_EQ(gm().state(), GameManager::State::Falling);
  gm().CancelInvoke();  // no game over: let the routine run to its end
  Frames(119);
  EXPECT_TRUE(ball().object().activeSelf());
  Frames(2);
  EXPECT_FALSE(ball().object().activeSelf());
}

}  // namespace
}  // namespace velmo::test

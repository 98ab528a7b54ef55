/*
 * Checks the path a MovingBoxTrap takes by running whole engine frames and reading its transform
 * afterwards. A case gets its trap from Trap() and changes fields before the first frame, because
 * the start coordinate is drawn in that frame. The expected distances rest on 60 frames a second,
 * so the default speed of 3 gives 0.05 per frame.
 */
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "track/MovingBoxTrap.h"

namespace velmo::test {
namespace {

class MovingBoxTrapTest : public TrackFixture {
 protected:
  // The parent stands away from the origin, so local and world coordinates differ and a mix-up of
  // the two shows.
  MovingBoxTrap& Trap(platform::Vec3 local = {}) {
    platform::Object& piece = scene().CreateObject("piece");
    piece.transform().position({0, -10, 20});
    platform::Object& box = scene().CreateObject("box", &piece);
    box.transform().localPosition(local);
    return box.AddComponent<MovingBoxTrap>();
  }
  float LocalZ(MovingBoxTrap& trap) { return trap.transform().localPosition().z; }
};

// The defaults: start at local z 0, rise at 3/s past 4, turn, fall below 1, turn.
TEST_F(MovingBoxTrapTest, DefaultsSwingBetweenTheTurningPointsAlongLocalZ) {
  MovingBoxTrap& trap = Trap({0.5f, 0.25f, 7});
  Frames(1);  // set-up puts z at the random start (range [0, 0]), then the first step
  EXPECT_NEAR(LocalZ(trap), 3.0f / 60, 1e-5);

  float top = 0, bottom = 100;
  bool turnedAtTop = false;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    Frames(1);
    const float z = LocalZ(trap);
    if (!turnedAtTop) {
      top = std::max(top, z);
      // Read after the maximum is taken, so the frame that overshoots still counts toward top;
      // later frames go to bottom.
      turnedAtTop = trap.move2A;
    } else {
      bottom = std::min(bottom, z);
    }
  }
  // Turning points are passed by at most one frame's step, not clamped.
  EXPECT_GT(top, 4.0f);
  EXPECT_LE(top, 4.0f + 3.0f / 60 + 1e-4f);
  EXPECT_LT(bottom, 1.0f);
  EXPECT_GE(bottom, 1.0f - 3.0f / 60 - 1e-4f);
  // Only the moving axis changes; the parent's pose is not written into it.
  EXPECT_FLOAT_EQ(trap.transform().localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(trap.transform().localPosition().y, 0.25f);
}

TEST_F(MovingBoxTrapTest, OneFullCycleAfterTheFirstTakesAboutTwoSeconds) {
  MovingBoxTrap& trap = Trap();
  std::vector<int> upTurns;
  bool last = trap.move2A;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    Frames(1);
    // A change from false to true is the turn at the upper point. From 4 down to 1 and back is 6
    // units, 2 s at speed 3.
    if (trap.move2A && !last) upTurns.push_back(frame);
    last = trap.move2A;
  }
  ASSERT_GE(upTurns.size(), 3u);
  // Each turn costs the frame that overshoots.
  EXPECT_NEAR((upTurns[2] - upTurns[1]) / 60.0, 2.0, 5.0 / 60);
}

TEST_F(MovingBoxTrapTest, StartCoordinateIsDrawnFromTheRandomRange) {
  for (int i = 0; i < 20; ++i) {
    MovingBoxTrap& trap = Trap();
    trap.randomAxisMin = 2;
    trap.randomAxisMax = 3;
    // Without speed, z stays at the drawn value.
    trap.movingSpeed = 0;
  }
  Frames(1);
  std::vector<MovingBoxTrap*> traps;
  scene().FindObjectsOfType(traps);
  float lo = 10, hi = -10;
  for (MovingBoxTrap* t : traps) {
    lo = std::min(lo, LocalZ(*t));
    hi = std::max(hi, LocalZ(*t));
  }
  EXPECT_GE(lo, 2.0f);
  EXPECT_LE(hi, 3.0f);
  // Fails if all draws are equal, and also if no trap was found, as lo and hi then keep 10 and
  // -10.
  EXPECT_LT(lo, hi);
}

TEST_F(MovingBoxTrapTest, WorldSpaceMovesTheWorldCoordinate) {
  MovingBoxTrap& trap = Trap();
  trap.space = Space::World;
  trap.axis = MovingBoxTrap::AXIS::Y;
  trap.posPointA = -12;
  trap.posPointB = -8;
  trap.randomAxisMin = trap.randomAxisMax = -10;
  Frames(1);
  EXPECT_NEAR(trap.transform().position().y, -10 + 3.0f / 60, 1e-5);
  EXPECT_NEAR(trap.transform().position().z, 20, 1e-5);
}

TEST_F(MovingBoxTrapTest, TurningPointsTheWrongWayRoundLogTheFaultAndStandStill) {
  // 2.5 differs from the default start of 0, so a set-up that wrote the coordinate despite the
  // fault would show.
  MovingBoxTrap& trap = Trap({0, 0, 2.5f});
  trap.posPointA = 5;
  trap.posPointB = 1;
  Frames(30);
  EXPECT_FALSE(trap.enabled());
  EXPECT_FLOAT_EQ(LocalZ(trap), 2.5f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("posPointA (5.000000) is above posPointB (1.000000)"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("box/"), std::string::npos) << errors[0];
}

TEST_F(MovingBoxTrapTest, EqualTurningPointsAreAccepted) {
  MovingBoxTrap& trap = Trap();
  trap.posPointA = trap.posPointB = 2;
  Frames(60);
  EXPECT_TRUE(trap.enabled());
  EXPECT_TRUE(errors.empty());
  // Rising from 0 to 2 takes about 40 frames; after the rest the trap must still be within one
  // step.
  EXPECT_NEAR(LocalZ(trap), 2, 3.0f / 60 + 1e-4f);
}

TEST_F(MovingBoxTrapTest, KeepsMovingWhileTheGameIsPaused) {
  GameManager& gm = AddGameManager();
  MovingBoxTrap& trap = Trap();
  Frames(1);
  gm.state(GameManager::State::Pause);
  const float before = LocalZ(trap);
  Frames(10);
  EXPECT_NEAR(LocalZ(trap) - before, 10 * 3.0f / 60, 1e-4);
}

}  // namespace
}  // namespace velmo::test

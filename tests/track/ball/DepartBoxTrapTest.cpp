/*
 * Checks when a DepartBoxTrap starts, how long its boxes take to part and that it then removes
 * itself. Gate() puts one ahead of the ball, and the cases count frames from there.
 */
#include <gtest/gtest.h>

#include "BallContactFixture.h"
#include "track/DepartBoxTrap.h"

namespace velmo::test {
namespace {

using platform::Vec3;

class DepartBoxTrapTest : public BallContactFixture {
 protected:
  DepartBoxTrap& Gate(float distanceFromBall) {
    // Holds the ball still, so the distance to the gate stays as given.
    Body().constraints(platform::RigidbodyConstraints::FreezeAll);
    platform::Object& gate = scene().CreateObject("gate");
    gate.transform().position(ball->transform().position() + Vec3{0, 0, distanceFromBall});
    platform::Object& left = scene().CreateObject("left", &gate);
    left.transform().localPosition({-0.1f, 0, 0});
    platform::Object& right = scene().CreateObject("right", &gate);
    right.transform().localPosition({0.1f, 0, 0});
    auto& trap = gate.AddComponent<DepartBoxTrap>();
    trap.boxLeft = &left;
    trap.boxRight = &right;
    return trap;
  }
  Vec3 Left() { return scene().Find("left")->transform().localPosition(); }
};

TEST_F(DepartBoxTrapTest, StartsOnlyNearerThanItsDistanceAndPartsInAQuarterSecond) {
  struct Case {
    float distance;
    bool starts;
  };
  for (const Case& c : {Case{6.5f, false}, Case{6.49f, true}}) {
    Rerun();
    DepartBoxTrap& trap = Gate(c.distance);
    // The trap destroys itself during the case, so after isWorking() only this Ref is asked about
    // it.
    platform::Ref<DepartBoxTrap> ref(&trap);
    Frames(3);
    EXPECT_EQ(trap.isWorking(), c.starts) << c.distance;
    if (!c.starts) {
      EXPECT_EQ(Left(), Vec3(-0.1f, 0, 0));
      continue;
    }
    // It starts in one frame and moves from the next: 4 per second takes 15 frames (0.25 s).
    Frames(12);
    // Of the 15 frames so far one started the trap and 14 moved the boxes; the next is the
    // fifteenth move. Each box goes 0.325, from 0.1 to 0.425.
    EXPECT_TRUE(ref) << "still parting";
    EXPECT_GT(Left().x, -0.425f);
    Frames(1);
    EXPECT_NEAR(Left().x, -0.425f, 1e-5);
    EXPECT_NEAR(scene().Find("right")->transform().localPosition().x, 0.425f, 1e-5);
    EXPECT_FALSE(ref) << "the trap removes itself once the boxes are apart";
    Frames(5);
    EXPECT_NEAR(Left().x, -0.425f, 1e-5);
  }
}

TEST_F(DepartBoxTrapTest, KeepsPartingWhileThePlayIsPaused) {
  Gate(3);
  Frames(2);
  gm->PauseGame();
  // More than the moves still left after the first two frames.
  Frames(20);
  EXPECT_NEAR(Left().x, -0.425f, 1e-5);
}

}  // namespace
}  // namespace velmo::test

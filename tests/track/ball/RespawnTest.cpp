/*
 * Crashes the ball, calls Respawn and checks where it reappears and how long it stays frozen. Land
 * feeds the ball the pieces it touches, Crash takes the run to GameOver, and only then can a test
 * respawn. The hold is counted in frames, 180 for three seconds.
 */
#include <gtest/gtest.h>

#include "BallContactFixture.h"

namespace velmo::test {
namespace {

using platform::RigidbodyConstraints;
using platform::Vec3;
using State = GameManager::State;

class RespawnTest : public BallContactFixture {
 protected:
  // Only the full freeze counts as held; any other set of constraints reads as released.
  bool Frozen() { return Body().constraints() == RigidbodyConstraints::FreezeAll; }
  void Land(platform::Object& floor) {
    platform::Collision hit;
    hit.collider = floor.GetComponent<platform::Collider>();
    ball->OnCollisionEnter(hit);
  }
  void Crash() {
    platform::Object& block = Thing("Finish", ball->transform().position());
    Enter(block);
    // Gone before the ball comes back where it crashed.
    scene().Destroy(block);
    // One frame more than the second between the crash and GameOver.
    Frames(61);
    ASSERT_EQ(gm->state(), State::GameOver);
  }
};

TEST_F(RespawnTest, TheBallComesBackOnTheLastPieceItTouchedHeldThreeSeconds) {
  platform::Object& first = Thing("Path", {0, 40, 10}, false);
  platform::Object& last = Thing("Path", {1, 30, 20}, false);
  Land(first);
  Land(last);
  Crash();
  gm->Respawn();
  // One unit up and one forward from the last piece at (1, 30, 20); the first piece no longer
  // matters.
  EXPECT_EQ(ball->transform().position(), Vec3(1, 31, 21));
  EXPECT_TRUE(ball->object().activeSelf());
  EXPECT_TRUE(Frozen());
  Frames(179);
  EXPECT_TRUE(Frozen());
  Frames(2);
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(Body().velocity(), Vec3(0, 0, 0));
  EXPECT_TRUE(ball->isPlaying);
}

TEST_F(RespawnTest, WithoutAnyPieceTouchedTheBallReturnsToItsStart) {
  const Vec3 start = ball->originalPos;
  Crash();
  gm->Respawn();
  EXPECT_EQ(ball->transform().position(), start);
}

TEST_F(RespawnTest, APauseDuringTheHoldKeepsTheBallHeld) {
  struct Case {
    const char* what;
    int pauseAt, resumeAt;  // frames after the respawn
    int freedAt;
  };
  // The pause does not stretch the hold: paused from 60 to 120, the ball is still freed at 180. If
  // the hold runs out while paused, the release waits for the resume at 240 and happens within
  // that call, before another frame runs.
  for (const Case& c : {Case{"resumed before the hold ends", 60, 120, 180},
                        Case{"the hold ends during the pause", 60, 240, 240}}) {
    Rerun();
    Crash();
    gm->Respawn();
    ASSERT_EQ(gm->state(), State::Playing);
    for (int frame = 1; frame <= 300; ++frame) {
      Frames(1);
      if (frame == c.pauseAt) gm->PauseGame();
      if (frame == c.resumeAt) gm->ResumeGame();
      ASSERT_EQ(Frozen(), frame < c.freedAt) << c.what << ", frame " << frame;
    }
  }
}

}  // namespace
}  // namespace velmo::test

/*
 * Checks the easing curves by themselves, then object moves run by the Tweens service. The service
 * reads the engine's clock, so tests move time on by running frames, sixty to the second, and
 * compare the object's position and the number of active moves.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace velmo::platform {
namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutBack}) {
    EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0) << static_cast<int>(ease);
    // Allows a small error, since a curve built from several terms may not sum to exactly 1.
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6) << static_cast<int>(ease);
    EXPECT_FLOAT_EQ(Evaluate(ease, -2), Evaluate(ease, 0));
    EXPECT_FLOAT_EQ(Evaluate(ease, 3), Evaluate(ease, 1));
  }
  // 1 - (1 - 0.5)² = 0.75.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "overshoots before settling";
}

class TweensTest : public ::testing::Test {
 protected:
  Engine engine;
  // Members are initialised in order of declaration, so this and the object must stay below the
  // engine they use.
  Tweens& tweens = engine.AddService(std::make_unique<Tweens>(engine.clock()));
  Object& ball = engine.scene().CreateObject("ball");
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
};

TEST_F(TweensTest, AMoveReachesItsTargetExactlyAtItsDurationAndEnds) {
  tweens.MoveLocal(ball, {6, 0, 3}, 0.5f, Ease::Linear);
  Frames(15);  // a quarter second at 60 frames a second
  EXPECT_NEAR(ball.transform().localPosition().x, 3, 1e-4);
  EXPECT_TRUE(tweens.IsMoving(ball));
  Frames(15);
  // Compared exactly: the last step has to land on the target itself, not on an interpolated value
  // close to it.
  EXPECT_EQ(ball.transform().localPosition(), (Vec3{6, 0, 3}));
  EXPECT_FALSE(tweens.IsMoving(ball));
  Frames(5);
  EXPECT_EQ(ball.transform().localPosition(), (Vec3{6, 0, 3}));
}

TEST_F(TweensTest, ANewMoveReplacesTheRunningOneFromWhereTheObjectIs) {
  tweens.MoveLocal(ball, {10, 0, 0}, 1, Ease::Linear);
  Frames(30);
  const float halfway = ball.transform().localPosition().x;
  tweens.MoveLocal(ball, {0, 0, 0}, 0.5f, Ease::Linear);
  // A count of one shows that the first move was dropped and does not pull against the new one.
  EXPECT_EQ(tweens.activeCount(), 1u);
  Frames(15);
  // The new move starts near 5 and lasts 30 frames, so after 15 it is near 2.5.
  EXPECT_NEAR(ball.transform().localPosition().x, halfway / 2, 1e-3);
  Frames(15);
  EXPECT_FLOAT_EQ(ball.transform().localPosition().x, 0);
}

TEST_F(TweensTest, NoDurationJumpsAndADestroyedObjectIsDropped) {
  tweens.MoveLocal(ball, {1, 2, 3}, 0);
  // No frame has run yet, so the jump must happen inside the call.
  EXPECT_EQ(ball.transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(tweens.activeCount(), 0u);
  Object& other = engine.scene().CreateObject("other");
  tweens.MoveLocal(other, {5, 0, 0}, 1);
  engine.scene().Destroy(other);
  Frames(2);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
}  // namespace velmo::platform

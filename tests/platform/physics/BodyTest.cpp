/*
 * Runs rigid bodies through the engine's frames and compares their motion with values worked out
 * by hand. Each test builds objects with the fixture's helpers, sets the body up, steps a number
 * of frames and then reads the transform or velocity back. One frame is one physics step of kStep,
 * so sixty frames make a second. The expected numbers depend on how the step integrates, so a
 * change of step length or integration order shows up here.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "PhysicsFixture.h"

namespace velmo::platform::testing {
namespace {

class BodyTest : public PhysicsFixture {};

struct FreezeCase {
  const char* label;
  RigidbodyConstraints constraints;
  Vec3 velocity, angularVelocity;
  Vec3 expectVelocity, expectAngular, expectPosition;  // after a second of gravity
};

TEST_F(BodyTest, FrozenAxesHoldTheBodyStill) {
  // The fall of 4.99 comes from updating velocity before position: 9.81 / 3600 * (1 + 2 + ... +
  // 60) = 9.81 / 3600 * 1830 = 4.987, which leaves y near 95.01. The textbook half g t squared
  // gives 4.905 and would miss the tolerance.
  const FreezeCase cases[] = {
      {"all frozen: no fall, no spin, no drift", RigidbodyConstraints::FreezeAll, {3, 4, 5}, {1, 2, 3}, {}, {},
       {0, 100, 0}},
      {"height frozen: slides on in x only", RigidbodyConstraints::FreezePositionY, {2, 5, 0}, {}, {2, 0, 0}, {},
       {2, 100, 0}},
      {"rotation frozen: falls, never spins", RigidbodyConstraints::FreezeRotation, {}, {4, 0, 0}, {0, -9.81f, 0},
       {}, {0, 95.01f, 0}},
  };
  for (const FreezeCase& c : cases) {
    SCOPED_TRACE(c.label);
    Object& ball = Ball(c.label, {0, 100, 0});
    Rigidbody& rb = Body(ball);
    rb.drag(0);
    rb.angularDrag(0);
    rb.velocity(c.velocity);
    rb.angularVelocity(c.angularVelocity);
    // Set after the velocities, so a freeze has to stop motion the body already has, not just
    // refuse new motion.
    rb.constraints(c.constraints);
    const Quat rotation = ball.transform().rotation();
    Frames(60);
    const Vec3 v = rb.velocity(), w = rb.angularVelocity();
    EXPECT_NEAR(v.x, c.expectVelocity.x, 1e-3f);
    EXPECT_NEAR(v.y, c.expectVelocity.y, 1e-2f);
    EXPECT_NEAR(v.z, c.expectVelocity.z, 1e-3f);
    EXPECT_NEAR(w.Length(), c.expectAngular.Length(), 1e-4f);
    EXPECT_LT(Angle(ball.transform().rotation(), rotation), 1e-3f);
    const Vec3 p = ball.transform().position();
    EXPECT_NEAR(p.x, c.expectPosition.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expectPosition.y, 1e-2f);
    EXPECT_NEAR(p.z, c.expectPosition.z, 1e-3f);
    // Destroy takes effect at the end of a frame, so one more frame runs before the next case puts
    // its ball in the same place.
    scene().Destroy(ball);
    Frames(1);
  }
}

TEST_F(BodyTest, FreeingAFrozenBodyLetsItMoveAgain) {
  Object& ball = Ball("Ball", {0, 10, 0});
  Rigidbody& rb = Body(ball);
  rb.constraints(RigidbodyConstraints::FreezeAll);
  Frames(10);
  rb.constraints(RigidbodyConstraints::None);
  rb.velocity({1, 0, 0});
  Frames(1);
  // One step at 1 m/s moves the ball about 0.017, so the bound of 0.01 is passed only if the new
  // velocity acts in the very first step.
  EXPECT_GT(ball.transform().position().x, 0.01f);
  EXPECT_LT(ball.transform().position().y, 10.0f);
}

TEST_F(BodyTest, DragDampsByOneOverOnePlusDragTimesStep) {
  for (float drag : {0.0f, 1.0f, 5.0f}) {
    SCOPED_TRACE(drag);
    Object& ball = Ball("Ball", {0, 0, 0});
    Rigidbody& rb = Body(ball);
    rb.useGravity(false);
    rb.drag(drag);
    rb.velocity({10, 0, 0});
    Frames(1);
    // With drag 5 the divisor is 1 + 5/60, so 10 becomes 9.23 after one step.
    EXPECT_NEAR(rb.velocity().x, 10 / (1 + drag * kStep), 1e-4f);
    Frames(59);
    // The same divisor applies once per step. For drag 5 that leaves about 0.082 after sixty
    // steps, where a true exponential decay would leave 0.067, well outside the tolerance.
    EXPECT_NEAR(rb.velocity().x, 10 / std::pow(1 + drag * kStep, 60.0f), 1e-3f);
    scene().Destroy(ball);
    Frames(1);
  }
}

TEST_F(BodyTest, ForceActsForOneStepAndDependsOnMass) {
  Object& ball = Ball("Ball", {0, 0, 0}, 0.5f, 2.0f);
  Rigidbody& rb = Body(ball);
  rb.useGravity(false);
  rb.AddForce({120, 0, 0});
  Frames(1);
  // A force of 120 on a mass of 2 for 1/60 of a second adds 1 m/s.
  EXPECT_NEAR(rb.velocity().x, 120 * kStep / 2, 1e-4f);
  Frames(5);
  EXPECT_NEAR(rb.velocity().x, 120 * kStep / 2, 1e-4f) << "the force must not linger";
  rb.AddForce({0, 0, 60});
  rb.AddForce({0, 0, 60});
  Frames(1);
  EXPECT_NEAR(rb.velocity().z, 120 * kStep / 2, 1e-4f) << "forces added in one step sum";
}

TEST_F(BodyTest, SpinStaysUnderTheMaximum) {
  Object& ball = Ball("Ball", {0, 0, 0});
  Rigidbody& rb = Body(ball);
  rb.useGravity(false);
  rb.angularDrag(0);
  rb.maxAngularVelocity(200);
  rb.angularVelocity({0, 0, 300});
  Frames(1);
  EXPECT_NEAR(rb.angularVelocity().z, 200, 1e-2f);
  // A spin under the limit has to come through unchanged, so the limit is a cap and not a fixed
  // speed.
  rb.angularVelocity({0, 0, 150});
  Frames(1);
  EXPECT_NEAR(rb.angularVelocity().z, 150, 1e-2f);
}

TEST_F(BodyTest, GameCodeTeleportsTheBodyAndItFallsFromThere) {
  Object& ball = Ball("Ball", {0, 0, 0});
  Frames(10);
  // Writing the transform directly must move the body as well, or the next step would put the ball
  // back where physics had it. One step falls far less than a metre, even with the speed gained in
  // the ten frames before, hence the range 49 to 50.
  ball.transform().position({5, 50, 5});
  Frames(1);
  const Vec3 p = ball.transform().position();
  EXPECT_FLOAT_EQ(p.x, 5);
  EXPECT_FLOAT_EQ(p.z, 5);
  EXPECT_LT(p.y, 50);
  EXPECT_GT(p.y, 49);
}

TEST_F(BodyTest, KinematicMoverPushesADynamicBall) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  Object& ball = Ball("Ball", {0, 0.5f, 0});
  Object& pusher = Box("Pusher", {-3, 1, 0}, {1, 2, 2});
  Rigidbody& mover = pusher.AddComponent<Rigidbody>();
  mover.isKinematic(true);
  Frames(5);
  for (int i = 1; i <= 60; ++i) {
    // Each target is 0.1 further on, so the mover travels at 6 m/s and ends at x = 3.
    mover.MovePosition({-3 + 0.1f * static_cast<float>(i), 1, 0});
    Frames(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 3, 1e-4f) << "the mover reaches each target exactly";
  // The mover is 1 wide, so its front face ends at 3.5. A ball left behind could not be past 3.4.
  EXPECT_GT(ball.transform().position().x, 3.4f) << "the ball is pushed ahead of the mover";
  EXPECT_GT(Body(ball).velocity().x, 1.0f);
  // The five frames before the push let the ball touch the ground first, which fixes the order of
  // the events.
  EXPECT_EQ(Log(ball).events.front(), "hit:Ground");
  EXPECT_NE(std::find(Log(ball).events.begin(), Log(ball).events.end(), "hit:Pusher"), Log(ball).events.end());
}

TEST_F(BodyTest, BadSettingsAreRefusedByName) {
  Object& ball = Ball("Ball", {0, 0, 0});
  Rigidbody& rb = Body(ball);
  EXPECT_THROW(rb.mass(0), std::invalid_argument);
  EXPECT_THROW(rb.drag(-1), std::invalid_argument);
  EXPECT_THROW(ball.GetComponent<SphereCollider>()->radius(0), std::invalid_argument);
  EXPECT_THROW(Box("Flat", {}, {1, 0, 1}), std::invalid_argument);
  // The refused mass of 0 has not replaced the earlier value.
  EXPECT_FLOAT_EQ(rb.mass(), 1);
  try {
    rb.drag(-2);
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("drag"), std::string::npos);
  }
}

}  // namespace
}  // namespace velmo::platform::testing

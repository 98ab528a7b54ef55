/*
 * Checks where the camera stands and looks in each phase of a run. StartGame puts it at its start
 * pose and takes its offsets from the ball; each physics step then places it at the ball plus the
 * current offset, until a fall leaves it in place and only turns it. Shake moves that current
 * offset to the shake pose and back over a number of frames.
 */
#include "BallFixture.h"

namespace velmo::test {
namespace {

using platform::Quat;
using platform::Vec3;

// A tolerance of 0 demands equal components.
void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraFollowTest : public BallFixture {};

TEST_F(CameraFollowTest, StartPoseAndOffsetsAreTakenAtPlay) {
  platform::Transform& cam = camera().object().transform();
  // Moved far from the start pose, so StartGame has to bring the camera back.
  cam.position({50, 50, 50});
  camera().FollowBall();
  ExpectNear(cam.position(), {50, 50, 50}, 0);  // not started: untouched
  const Vec3 ballAt = ball().transform().position();
  gm().StartGame();
  ExpectNear(cam.position(), camera().beginPos, 1e-5f);
  EXPECT_LT(Angle(cam.rotation(), Quat::Euler(camera().beginRot)), 1e-3f);
  ExpectNear(camera().normalOffsetPos, camera().beginPos - ballAt, 1e-5f);
  ExpectNear(camera().shakeOffsetPos, camera().beginShakePos - ballAt, 1e-5f);
  ExpectNear(camera().nextOffsetPos, camera().normalOffsetPos, 0);
}

TEST_F(CameraFollowTest, FollowsInsideThePhysicsStepBeforeTheBallMoves) {
  gm().StartGame();
  Frames(30);  // rolling
  for (int i = 0; i < 3; ++i) {
    const Vec3 ballBeforeStep = ball().transform().position();
    Frames(1);
    // The ball must move at least ten times the tolerance used below, or following before and
    // after its move could not be told apart.
    ASSERT_GT(Distance(ball().transform().position(), ballBeforeStep), 1e-3f);
    ExpectNear(camera().transform().position(), ballBeforeStep + camera().normalOffsetPos, 1e-4f);
  }
}

TEST_F(CameraFollowTest, WhileFallingOnlyTurnsToLookAtTheBall) {
  gm().StartGame();
  Frames(5);
  const Vec3 where = camera().transform().position();
  // The state is set directly, without the fall routine, so only the camera's reaction to it is
  // tested.
  gm().state(GameManager::State::Falling);
  ball().transform().position(ball().transform().position() + Vec3{3, -10, 4});
  Frames(1);
  ExpectNear(camera().transform().position(), where, 0);
  const Vec3 toBall = (ball().transform().position() - where).Normalized();
  ExpectNear(camera().transform().forward(), toBall, 1e-3f);
}

TEST_F(CameraFollowTest, ShakeGoesOutHoldsAndComesBackOnSchedule) {
  // The scene's lengths: 0.5 s out, 1 s held, 0.5 s back.
  gm().StartGame();
  camera().Shake();
  // Frames since the start: 29 (0.48 s) is still on the way out, 31 (0.52 s) is held, 91 (1.52 s)
  // is on the way back and 121 is past the end.
  Frames(29);
  EXPECT_GT(Distance(camera().nextOffsetPos, camera().shakeOffsetPos), 1e-3f);
  Frames(2);
  ExpectNear(camera().nextOffsetPos, camera().shakeOffsetPos, 0);
  ExpectNear(camera().nextOffsetRot, camera().beginShakeRot, 0);
  Frames(60);
  EXPECT_GT(Distance(camera().nextOffsetPos, camera().shakeOffsetPos), 1e-4f) << "on the way back after 1.5 s";
  Frames(29);  // 2 s after the start, give or take the float clock's last bit
  ExpectNear(camera().nextOffsetPos, camera().normalOffsetPos, 1e-3f);
  Frames(1);
  ExpectNear(camera().nextOffsetPos, camera().normalOffsetPos, 0);
  ExpectNear(camera().nextOffsetRot, camera().beginRot, 0);
}

TEST_F(CameraFollowTest, TwoShakesShareOneClockAndEndTogether) {
  gm().StartGame();
  camera().Shake();
  Frames(30);
  camera().Shake();  // restarts the shared clock at 0; each frame now adds it twice
  // At two sixtieths per frame the two-second shake takes 60 frames: after 59 the clock reads 1.97
  // s, after 61 it is past 2 s.
  Frames(59);
  EXPECT_NE(camera().nextOffsetPos, camera().normalOffsetPos);
  Frames(2);
  ExpectNear(camera().nextOffsetPos, camera().normalOffsetPos, 0);
  EXPECT_EQ(engine().scheduler().routineCount(), 2u) << "both shakes are over; the bend's two routines remain";
}

}  // namespace
}  // namespace velmo::test

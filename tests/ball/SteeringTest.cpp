#include <cmath>
#include <optional>
#include <utility>

#include "BallFixture.h"
#include "ball/DragSheet.h"
#include "ball/HitPoint.h"
#include "platform/scene/Camera.h"

namespace velmo::test {
namespace {

using platform::Vec2;
using platform::Vec3;

TEST(HitPointTest, RoundsToFourDecimalsInDoubleWithHalvesToEven) {
  struct Case {
    float in, out;
  } cases[] = {
      // Decimal halves that a float cannot hold exactly: the double value decides.
      {1.23445f, 1.2344f},   // 12344.49998...: a float product would read 12344.5
      {2.00015f, 2.0001f},   // 20001.49996...
      {12.34565f, 12.3456f},
      {0.00005f, 0.0f},      // 0.49999998...
      {0.00025f, 0.0003f},   // 2.50000001...
      {-2.71825f, -2.7183f},
      {-1.00005f, -1.0f},
      {3.0f, 3.0f},
      {-0.00004f, -0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToFourDecimals(c.in), c.out) << c.in;
}

class SteeringTest : public BallFixture {
 protected:
  explicit SteeringTest(platform::EngineOptions options = {}) : BallFixture(options) {}
  void SetUp() override {
    BallFixture::SetUp();
    gm().StartGame();
    // Hang the ball in the air so the steering force alone changes its x speed.
    body().useGravity(false);
    ball().isMousePressed = true;
  }

  // What the ball's steering reads for a pointer at this canvas point.
  float HitX(Vec2 pixel) {
    const platform::Ray ray = platform::Camera::main()->ScreenPointToRay(pixel);
    const auto* sheet = engine().scene().FindObjectOfType<DragSheet>();
    const auto hit = sheet ? sheet->Hit(ray, 10000) : std::nullopt;
    return hit ? RoundToFourDecimals(SidewaysFromCamera(platform::Camera::main()->transform(), *hit)) : 0;
  }
  // The x speed the next step's steering should give, pulling toward target
  // from where the ball is now and damped by how fast it already moves.
  float ExpectedGain(float target) {
    const float stiffness = ball().sensitivity * 100;
    const float damping = BallController::kSteerDamping * 2 * std::sqrt(stiffness * body().mass());
    return ((target - ball().transform().position().x) * stiffness - body().velocity().x * damping) * kStep / body().mass();
  }
  // The x speed one physics step of steering gave the ball.
  float StepGain() {
    const float before = body().velocity().x;
    Frames(1);
    return body().velocity().x - before;
  }
  void PlaceBall(float x) {
    ball().transform().position({x, 3, 5});
    body().velocity({});
    Frames(1);
  }
  static constexpr float kStep = 1.0f / 60.0f;
  const Vec2 kCenter{540, 960}, kRight{900, 960};
};

TEST_F(SteeringTest, PullsTowardTheAnchorPlusTheDragWhileHeldOnThePlayArea) {
  const float sensitivity = ball().sensitivity;
  ASSERT_FLOAT_EQ(sensitivity, 5) << "the stored setting's default replaces the scene's 1";
  PlaceBall(0.5f);
  input().QueuePointerDown(kCenter);
  Frames(1);
  const float anchorHit = HitX(kCenter), anchorBall = ball().transform().position().x;
  input().QueuePointerMove(kRight);
  Frames(1);
  const float target = anchorBall + (HitX(kRight) - anchorHit);
  ASSERT_NE(HitX(kRight), anchorHit) << "the drag plane must be under both points";
  const float expected = ExpectedGain(target);
  EXPECT_NEAR(StepGain(), expected, 2e-3f);
}

TEST_F(SteeringTest, NoForceOffThePlayAreaReleasedOrBeyondFive) {
  struct Case {
    const char* label;
    float ballX;
    bool onPlayArea, held;
  } cases[] = {
      {"finger off the play area", 0.5f, false, true},
      {"pointer released", 0.5f, true, false},
      {"at x = 5, pulled back toward the middle", 5.0f, true, true},
      {"beyond -5", -6.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PlaceBall(c.ballX);
    ball().isMousePressed = c.onPlayArea;
    input().QueuePointerDown(kRight);  // anchor far from the ball
    input().QueuePointerMove(kCenter);
    if (!c.held) input().QueuePointerUp(kCenter);
    Frames(1);
    EXPECT_NEAR(StepGain(), 0, 1e-5f);
    input().QueuePointerUp(kCenter);
    Frames(1);
  }
}

TEST_F(SteeringTest, PointerMissingTheDragPlaneReadsAsZero) {
  PlaceBall(0.5f);
  input().QueuePointerDown(kRight);
  Frames(1);
  const float anchorHit = HitX(kRight), anchorBall = ball().transform().position().x;
  ASSERT_NE(anchorHit, 0);
  engine().scene().Find("ColliderFollow")->SetActive(false);
  Frames(1);
  const float expected = ExpectedGain(anchorBall - anchorHit);
  EXPECT_NEAR(StepGain(), expected, 2e-3f);
}

TEST_F(SteeringTest, NothingSteersOutsidePlay) {
  PlaceBall(0.5f);
  gm().state(GameManager::State::Menu);
  input().QueuePointerDown(kRight);
  input().QueuePointerMove(kCenter);
  Frames(1);
  EXPECT_NEAR(StepGain(), 0, 1e-5f);
}

// Measured frames: a short one takes no physics step.
class FrameWithoutStepTest : public SteeringTest {
 protected:
  FrameWithoutStepTest() : SteeringTest({.fixedStep = false}) {}
};

TEST_F(FrameWithoutStepTest, PressInAFrameWithoutAStepKeepsTheOldAnchor) {
  PlaceBall(0.5f);
  input().QueuePointerDown(kRight);
  Frames(1);
  const float anchorHit = HitX(kRight), anchorBall = ball().transform().position().x;
  input().QueuePointerUp(kRight);
  Frames(1);
  input().QueuePointerDown(kCenter);
  engine().RunFrame(0.001);  // no step: this press is never seen by the steering
  const float expected = ExpectedGain(anchorBall + (HitX(kCenter) - anchorHit));
  const float gain = StepGain();
  EXPECT_NEAR(gain, expected, 2e-3f);
  EXPECT_GT(std::fabs(gain), 0.01f);
}


// The ball rolls down the slope with the camera and the drag plane following it.
class HeldFingerTest : public BallFixture {
 protected:
  void SetUp() override {
    BallFixture::SetUp();
    gm().StartGame();
    ball().isMousePressed = true;
  }
};

TEST_F(HeldFingerTest, AFingerHeldStillAfterAMoveHoldsTheBallsLine) {
  const Vec2 press{540, 1350};
  bool fresh = true;
  for (float share : {0.02f, 0.05f, 0.10f, 0.20f, -0.10f}) {
    SCOPED_TRACE(share);
    if (!std::exchange(fresh, false)) {
      TearDown();
      SetUp();
    }
    Frames(30);  // rolling
    input().QueuePointerDown(press);
    Frames(1);
    const float startX = ball().transform().position().x;
    // The track under the finger moves this far at the ball's depth.
    const platform::Ray a = platform::Camera::main()->ScreenPointToRay(press);
    const Vec2 moved{press.x + share * 1080, press.y};
    const platform::Ray b = platform::Camera::main()->ScreenPointToRay(moved);
    const Vec3 forward = platform::Camera::main()->transform().forward();
    const float depth = Dot(ball().transform().position() - a.origin, forward);
    const float sweep = (b.direction / Dot(b.direction, forward) - a.direction / Dot(a.direction, forward)).x * depth;
    input().QueuePointerMove(moved);
    Frames(60);  // the move settles
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 180; ++i) {
      Frames(1);
      ASSERT_EQ(gm().state(), GameManager::State::Playing) << "the ball left the track " << i << " frames into the hold";
      const float x = ball().transform().position().x;
      low = std::fmin(low, x);
      high = std::fmax(high, x);
    }
    EXPECT_LT(high - low, 0.1f) << "a finger held still keeps pushing";
    EXPECT_NEAR((low + high) / 2 - startX, sweep, std::fabs(sweep) * 0.15f + 0.02f) << "the ball follows the finger 1:1";
  }
}

}  // namespace
}  // namespace velmo::test

/*
 * Steers the ball through the pointer towards an aimed lane while a run is being played. Each
 * frame reads the ball's position and velocity, lets PickLane refresh the aim, then turns the
 * distance to it into a pull. The aim outlasts the frame, so steering goes on between looks at the
 * track.
 */
#include "bot/AutoplayBot.h"

#include <cmath>

#include "ball/BallController.h"
#include "core/GameManager.h"
#include "platform/physics/Rigidbody.h"

namespace velmo::bot {

AutoplayBot::AutoplayBot(platform::Engine& engine, Mode mode) : engine_(engine), mode_(mode), steer_(engine) {}

void AutoplayBot::OnFrameStart() {
  GameManager* gm = GameManager::Instance();
  const BallController* controller = gm ? gm->Ball.get() : nullptr;
  platform::Object* ball = controller ? &controller->object() : nullptr;
  platform::Rigidbody* body = ball ? ball->GetComponent<platform::Rigidbody>() : nullptr;
  // A body is found only through a ball, so testing body first covers the ball dereferenced after
  // it.
  if (!enabled || mode_ == Mode::Idle || !gm || !body || !ball->activeInHierarchy() || gm->state() != GameManager::State::Playing) {
    steer_.Release();
    return;
  }
  const platform::Vec3 p = ball->transform().position();
  const platform::Vec3 v = body->velocity();
  BallState state{ToTrack(p), platform::Dot(v, kDownSlope), v.x};
  PickLane(state);
  // A critically damped approach to the aim, as the pull that gives that acceleration.
  const float acceleration = kStiffness * (aim_ - p.x) - kDamping * v.x;
  // The spring the ball pulls with, as it read the setting when it was set up.
  const float spring = std::max(controller->sensitivity, 0.1f) * 100;
  // At rest one unit left of the aim, with mass 1 and sensitivity 1, this is 150 * 1 / 100 = 1.5.
  steer_.Pull(acceleration * body->mass() / spring, p.x);
}

void AutoplayBot::PickLane(const BallState& ball) {
  if (mode_ == Mode::Random) {
    const double now = engine_.clock().time();
    if (now >= nextRandomLane_) {
      nextRandomLane_ = now + kRandomLaneSeconds;
      aim_ = engine_.random().Range(kLaneMin, kLaneMax);
    }
    return;
  }
  if (framesToLook_-- > 0) return;
  // The test above lets a look through at 0, so storing 2 skips two frames and looks on the third.
  framesToLook_ = kFramesPerLook - 1;
  view_.Look(ball.position.along - LanePlanner::kLookBehind, engine_.clock().time(),
             LanePlanner::FixedReach(ball.speedAlong));
  aim_ = planner_.Choose(view_, ball, aim_);
}

}  // namespace velmo::bot

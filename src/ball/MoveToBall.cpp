/*
 * Moves its object straight toward the ball's current position each frame, and leaves it in place
 * while there is no ball.
 */
#include "ball/MoveToBall.h"

#include "ball/BallController.h"
#include "core/GameManager.h"
#include "platform/app/Engine.h"

namespace velmo {

void MoveToBall::OnFrame() {
  GameManager* gm = GameManager::Instance();
  BallController* ball = gm ? gm->Ball.get() : nullptr;
  if (!ball) return;
  const platform::Vec3 here = transform().position();
  const platform::Vec3 target = ball->transform().position();
  const platform::Vec3 to = target - here;
  const float step = kSpeed * engine().clock().deltaTime();
  const float distance = to.Length();
  // Lands exactly on the ball rather than passing it.
  transform().position(distance <= step ? target : here + to * (step / distance));
}

}  // namespace velmo

/*
 * Finds the ball through the game manager's handle, as a Tracked, so its concrete type is not
 * needed here.
 */
#include "track/BallLocator.h"

#include "core/GameManager.h"
#include "platform/scene/Scene.h"

namespace velmo {
namespace {

platform::Tracked* Ball() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->object().scene().handles().Get(gm->Ball.handle()) : nullptr;
}

}  // namespace

platform::Object* BallObject() {
  platform::Tracked* tracked = Ball();
  platform::Component* ball = tracked ? tracked->AsComponent() : nullptr;
  return ball ? &ball->object() : nullptr;
}

// The cast gives null for no ball and for one that does not implement TrackBall.
const TrackBall* TrackBallOf() { return dynamic_cast<const TrackBall*>(Ball()); }

}  // namespace velmo

#include "track/BallLocator.h"

#include "core/GameManager.h"
#include "platform/scene/Scene.h"

namespace velmo {

platform::Object* BallObject() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return nullptr;
  // Through the handle table, so the track does not depend on the ball's type.
  platform::Tracked* target = gm->object().scene().handles().Get(gm->Ball.handle());
  auto* ball = dynamic_cast<platform::Component*>(target);
  return ball ? &ball->object() : nullptr;
}

}  // namespace velmo

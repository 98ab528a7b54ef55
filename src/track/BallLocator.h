#pragma once
// The object of the scene's ball (GameManager::Ball), or null when there is
// no game manager or no ball.

#include "platform/scene/Object.h"

namespace velmo {

platform::Object* BallObject();

}  // namespace velmo

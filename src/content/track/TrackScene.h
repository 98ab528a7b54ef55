#pragma once
// The track's objects in the game scene: the spawner with its templates and
// waves, the gem-effect pool, the clean-up trigger and the world skin.

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo::content::track {

// `ball` is the object the clean-up trigger follows.
void BuildTrack(platform::Scene& scene, platform::Object& ball);
// The ball's landing puff, crash explosion and magnet reach, set on its controller.
void BuildBallEffects(platform::Scene& scene, platform::Object& ball);

}  // namespace velmo::content::track

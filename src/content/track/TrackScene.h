#pragma once
// The track's objects in the game scene: the spawner with its templates and
// waves, the gem-effect pool, the clean-up trigger and the world skin.

#include "platform/scene/Scene.h"

namespace velmo::content::track {

void BuildTrack(platform::Scene& scene);

}  // namespace velmo::content::track

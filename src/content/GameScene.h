#pragma once
// The game scene: the objects that carry the game's managers, the ball, the
// camera, the track spawner and the menus, wired together.

namespace velmo::platform {
class Scene;
}

namespace velmo::content {
namespace sounds {
struct SoundBank;
}

void BuildGameScene(platform::Scene& scene, const sounds::SoundBank& sounds);

}  // namespace velmo::content

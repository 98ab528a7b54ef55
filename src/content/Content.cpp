#include "content/Content.h"

#include <memory>

#include "content/GameScene.h"
#include "content/sounds/SoundBank.h"
#include "platform/app/Engine.h"

namespace velmo::content {

void RegisterScenes(platform::Engine& engine) {
  // The sounds are made once per process and shared by every load of the scene.
  auto sounds = std::make_shared<const sounds::SoundBank>(sounds::SynthesizeSoundBank());
  engine.RegisterScene(kGameScene, [sounds](platform::Scene& scene) { BuildGameScene(scene, *sounds); });
}

}  // namespace velmo::content

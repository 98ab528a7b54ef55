#include "content/Content.h"

#include "content/GameScene.h"
#include "platform/app/Engine.h"

namespace velmo::content {

void RegisterScenes(platform::Engine& engine) { engine.RegisterScene(kGameScene, BuildGameScene); }

}  // namespace velmo::content

#include "content/Content.h"

#include "platform/app/Engine.h"

namespace velmo::content {

void RegisterScenes(platform::Engine& engine) {
  engine.RegisterScene(kGameScene, [](platform::Scene&) {});
}

}  // namespace velmo::content

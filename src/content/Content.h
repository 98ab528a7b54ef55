#pragma once
// The game's scene content: which objects carry which components.

namespace velmo::platform {
class Engine;
}

namespace velmo::content {

// Build index of the one game scene.
constexpr int kGameScene = 0;

// Registers the game scene with the engine (the runner then loads it).
void RegisterScenes(platform::Engine& engine);

}  // namespace velmo::content

// The executable `velmo`: the runner with the game's scenes.

#include <string_view>
#include <vector>

#include "content/Content.h"
#include "platform/runner/Runner.h"

int main(int argc, char** argv) {
  using namespace velmo;
  platform::runner::GameHooks game;
  game.setup = [](platform::Engine& engine, const platform::runner::RunOptions&) { content::RegisterScenes(engine); };
  game.firstScene = content::kGameScene;
  return platform::runner::RunMain(std::vector<std::string_view>(argv + 1, argv + argc), game);
}

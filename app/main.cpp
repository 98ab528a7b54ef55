// The executable `velmo`: the runner with the game's scenes.

#include <string_view>
#include <vector>

#include "content/Content.h"
#include "platform/runner/Runner.h"
#include "setup/HostSetup.h"

int main(int argc, char** argv) {
  using namespace velmo;
  platform::runner::GameHooks game;
  game.registerCommands = host::RegisterHostCommand;
  game.setup = [](platform::Engine& engine, const platform::runner::RunOptions& options) {
    host::InstallHost(engine, options);
    content::RegisterScenes(engine);
  };
  game.firstScene = content::kGameScene;
  return platform::runner::RunMain(std::vector<std::string_view>(argv + 1, argv + argc), game);
}

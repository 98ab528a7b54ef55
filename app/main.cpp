// The executable `velmo`: the runner with the game's scenes.

#include <string_view>
#include <vector>

#include "GameServices.h"
#include "GameStateDigest.h"
#include "bot/Autoplay.h"
#include "content/Content.h"
#include "platform/runner/Runner.h"
#include "setup/HostSetup.h"

int main(int argc, char** argv) {
  using namespace velmo;
  platform::runner::GameHooks game;
  game.registerCommands = [](platform::runner::CommandRegistry& commands) {
    host::RegisterHostCommand(commands);
    bot::RegisterAutoplayCommand(commands);
  };
  game.setup = [](platform::Engine& engine, const platform::runner::RunOptions& options) {
    AddGameServices(engine, options);
    bot::InstallAutoplay(engine, options);
  };
  game.firstScene = content::kGameScene;
  game.digest = DigestGameState;
  return platform::runner::RunMain(std::vector<std::string_view>(argv + 1, argv + argc), game);
}

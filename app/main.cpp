// The executable `velmo`: the runner with the game's scenes.

#include <string>
#include <string_view>
#include <vector>

#include "GameServices.h"
#include "bot/Autoplay.h"
#include "content/Content.h"
#include "platform/runner/Runner.h"
#include "setup/HostSetup.h"
#include "version/BuildVersion.h"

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
  game.version = std::string("velmo ") + version::kName + " (" + version::kCode + ")";
  return platform::runner::RunMain(std::vector<std::string_view>(argv + 1, argv + argc), game);
}

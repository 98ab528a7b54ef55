// The executable `velmo`: the runner with the game's scenes.

#include <memory>
#include <string_view>
#include <vector>

#include "bot/Autoplay.h"
#include "content/Content.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/Vibration.h"
#include "platform/runner/Runner.h"
#include "platform/sound/SoundService.h"
#include "platform/tween/Tweens.h"
#include "setup/HostSetup.h"

int main(int argc, char** argv) {
  using namespace velmo;
  platform::runner::GameHooks game;
  game.registerCommands = [](platform::runner::CommandRegistry& commands) {
    host::RegisterHostCommand(commands);
    bot::RegisterAutoplayCommand(commands);
  };
  game.setup = [](platform::Engine& engine, const platform::runner::RunOptions& options) {
    // Without a window nothing is heard or opened: sound renders to memory
    // and addresses are only recorded.
    const bool windowed = !options.headless && !options.offscreen;
    engine.AddService(std::make_unique<platform::SoundService>(platform::SoundOptions{.headless = !windowed},
                                                               engine.clock(), engine.log()));
    engine.AddService(std::make_unique<platform::Vibration>(engine.telemetry()));
    engine.AddService(std::make_unique<platform::UrlOpener>(platform::UrlOpenerOptions{.launch = windowed},
                                                            engine.telemetry(), engine.log()));
    engine.AddService(std::make_unique<platform::Tweens>(engine.clock()));
    host::InstallHost(engine, options);
    bot::InstallAutoplay(engine, options);
    content::RegisterScenes(engine);
  };
  game.firstScene = content::kGameScene;
  return platform::runner::RunMain(std::vector<std::string_view>(argv + 1, argv + argc), game);
}

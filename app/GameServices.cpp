/*
 * Fills in the table of hooks the runner starts the game from, and holds the service list that
 * windowed and windowless runs share. The setup hook calls AddGameServices and then installs the
 * bot; HeadlessGame makes the same two calls itself, so a service added to that list reaches both.
 */
#include "GameServices.h"

#include <memory>
#include <string>

#include "GameStateDigest.h"
#include "bot/Autoplay.h"
#include "content/Content.h"
#include "core/Names.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/Vibration.h"
#include "platform/sound/SoundService.h"
#include "platform/tween/Tweens.h"
#include "setup/HostSetup.h"
#include "version/BuildVersion.h"

namespace velmo {

void AddGameServices(platform::Engine& engine, const platform::runner::RunOptions& options) {
  // Without a window nothing is heard or opened: voices keep time without
  // being mixed, and addresses are only recorded.
  const bool windowed = !options.headless && !options.offscreen;
  // Either option is enough to turn both off: with offscreen set and headless not, windowed is
  // false, so sound gets headless = true and the opener below gets launch = false.
  engine.AddService(std::make_unique<platform::SoundService>(platform::SoundOptions{.headless = !windowed},
                                                             engine.clock(), engine.log()));
  engine.AddService(std::make_unique<platform::Vibration>(engine.telemetry()));
  engine.AddService(std::make_unique<platform::UrlOpener>(platform::UrlOpenerOptions{.launch = windowed},
                                                          engine.telemetry(), engine.log()));
  engine.AddService(std::make_unique<platform::Tweens>(engine.clock()));
  host::InstallHost(engine, options);
  content::RegisterScenes(engine);
}

platform::runner::GameHooks GameHooks() {
  platform::runner::GameHooks game;
  game.registerCommands = [](platform::runner::CommandRegistry& commands) {
    host::RegisterHostCommand(commands);
    bot::RegisterAutoplayCommand(commands);
  };
  // The lambdas capture nothing and work only on their arguments, so the runner may call them
  // after this function has returned.
  game.setup = [](platform::Engine& engine, const platform::runner::RunOptions& options) {
    AddGameServices(engine, options);
    bot::InstallAutoplay(engine, options);
  };
  game.firstScene = content::kGameScene;
  game.digest = DigestGameState;
  game.names = names::All();
  game.version = std::string("velmo ") + version::kName + " (" + version::kCode + ")";
  return game;
}

}  // namespace velmo

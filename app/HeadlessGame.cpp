/*
 * Assembles a playable engine from a private copy of the options with headless forced on, so the
 * caller's options stay as they were.
 */
#include "HeadlessGame.h"

#include "GameServices.h"
#include "content/Content.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runner/EngineWiring.h"

namespace velmo {
namespace {

platform::runner::RunOptions Headless(platform::runner::RunOptions options) {
  options.headless = true;
  return options;
}

}  // namespace

HeadlessGame::HeadlessGame(const platform::runner::RunOptions& given, const std::string& prefsPath,
                           bot::AutoplayBot::Mode mode) {
  const platform::runner::RunOptions options = Headless(given);
  engine_ = platform::runner::MakeEngine(options, platform::runner::SeedFor(options));
  platform::Engine& e = *engine_;
  e.AddService(std::make_unique<platform::PrefsStore>(prefsPath, e.log()));
  AddGameServices(e, options);
  autoplay_ = &bot::InstallAutoplay(e, options, mode);
  // Loading comes last because AddGameServices is what registers the scenes, and the services and
  // bot are then in place.
  e.LoadScene(content::kGameScene);
}

HeadlessGame::~HeadlessGame() { engine_->Quit(); }

}  // namespace velmo

#include "HeadlessGame.h"

#include "GameServices.h"
#include "content/Content.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/widgets/UiSystem.h"

namespace velmo {
namespace {

platform::EngineOptions EngineOptionsFor(const platform::runner::RunOptions& options) {
  platform::EngineOptions e;
  e.fixedStep = true;
  e.seed = options.seed.value_or(1);
  e.date = options.date;
  return e;
}

}  // namespace

HeadlessGame::HeadlessGame(const platform::runner::RunOptions& options, const std::string& prefsPath,
                           bot::AutoplayBot::Mode mode)
    : engine_(std::make_unique<platform::Engine>(EngineOptionsFor(options))) {
  platform::Engine& e = *engine_;
  e.AddService(std::make_unique<platform::Input>());
  e.AddService(std::make_unique<platform::UiSystem>(e));
  e.AddService(std::make_unique<platform::PrefsStore>(prefsPath, e.log()));
  AddGameServices(e, options);
  autoplay_ = &bot::InstallAutoplay(e, options, mode);
  e.LoadScene(content::kGameScene);
}

HeadlessGame::~HeadlessGame() { engine_->Quit(); }

}  // namespace velmo

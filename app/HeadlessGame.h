#pragma once
// The whole game in this process with no window, as `velmo run --headless`
// makes it: the engine, input and widgets, a settings store, the game's
// services, the bot, and the first scene loading. For tools that play runs.

#include <memory>
#include <string>

#include "bot/Autoplay.h"
#include "platform/app/Engine.h"
#include "platform/runner/RunOptions.h"

namespace velmo {

class HeadlessGame {
 public:
  HeadlessGame(const platform::runner::RunOptions& options, const std::string& prefsPath,
               bot::AutoplayBot::Mode mode = bot::AutoplayBot::Mode::LookAhead);
  ~HeadlessGame();

  platform::Engine& engine() { return *engine_; }
  bot::Autoplay& autoplay() { return *autoplay_; }

 private:
  std::unique_ptr<platform::Engine> engine_;
  bot::Autoplay* autoplay_ = nullptr;
};

}  // namespace velmo

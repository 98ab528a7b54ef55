#pragma once
// The bot and run bookkeeping of one `velmo run`, as an engine service: the
// run log, the run driver and the player, started at each frame's start.

#include <optional>

#include "bot/AutoplayBot.h"
#include "bot/RunDriver.h"
#include "bot/RunLog.h"
#include "platform/app/Engine.h"
#include "platform/runner/RunOptions.h"
#include "platform/runner/script/CommandRegistry.h"

namespace velmo::bot {

class Autoplay : public platform::EngineService {
 public:
  Autoplay(platform::Engine& engine, RunLog& log, std::optional<int> runs, AutoplayBot::Mode mode);

  // The bot plays: it steers, and taps through the menus between runs (with
  // --runs the menus are tapped through in any case).
  void Enable(bool on);
  const RunLog& log() const { return log_; }
  const MenuRoute& route() const { return driver_.route(); }

 private:
  RunLog& log_;
  RunDriver driver_;
  AutoplayBot player_;
  bool playsRuns_;
};

// Adds the run log and the bot to the engine; the bot plays at once with
// --autoplay, and runs are played back to back with --runs.
Autoplay& InstallAutoplay(platform::Engine& engine, const platform::runner::RunOptions& options,
                          AutoplayBot::Mode mode = AutoplayBot::Mode::LookAhead);

// The script command `autoplay on|off`.
void RegisterAutoplayCommand(platform::runner::CommandRegistry& registry);

}  // namespace velmo::bot

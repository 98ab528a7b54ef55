#include "bot/Autoplay.h"

#include <memory>

#include "platform/runner/script/OnceStep.h"
#include "platform/runner/script/ScriptArgs.h"

namespace velmo::bot {

Autoplay::Autoplay(platform::Engine& engine, RunLog& log, std::optional<int> runs, AutoplayBot::Mode mode)
    : log_(log), driver_(engine, log, runs), player_(engine, mode), playsRuns_(runs.has_value()) {
  engine.AddHook(platform::Engine::Hook::FrameStart, [this] {
    // The finger leaves the track before it taps a menu.
    player_.OnFrameStart();
    driver_.OnFrameStart();
  });
}

void Autoplay::Enable(bool on) {
  player_.enabled = on;
  // The pointer is the player's again at once, so their next press is theirs alone.
  if (!on) player_.Release();
  // Runs asked for on the command line go on back to back whoever steers.
  driver_.active = on || playsRuns_;
}

Autoplay& InstallAutoplay(platform::Engine& engine, const platform::runner::RunOptions& options,
                          AutoplayBot::Mode mode) {
  RunLog& log = engine.AddService(std::make_unique<RunLog>(engine, options.maxRunSeconds));
  Autoplay& autoplay = engine.AddService(std::make_unique<Autoplay>(engine, log, options.runs, mode));
  autoplay.Enable(options.autoplay);
  return autoplay;
}

void RegisterAutoplayCommand(platform::runner::CommandRegistry& registry) {
  using namespace platform::runner;
  registry.Register({"autoplay", "autoplay on|off", "the bot takes over the pointer / gives it back",
                     [](const ScriptLine& line) {
                       ExpectArgs(line, 1, 1, "autoplay on|off");
                       const bool on = ReadChoice(line, 0, "on", "off");
                       return std::unique_ptr<ScriptStep>(std::make_unique<OnceStep>([on](ScriptContext& c) {
                         auto* autoplay = c.engine.service<Autoplay>();
                         if (!autoplay) throw ScriptFailure("autoplay: this run has no bot");
                         autoplay->Enable(on);
                       }));
                     }});
}

}  // namespace velmo::bot

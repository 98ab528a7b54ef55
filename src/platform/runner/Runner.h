#pragma once
// `velmo run`: reads the command line, makes the engine and its services,
// lets the game set itself up, loads its first scene and runs frames until a
// stop (--frames, --seconds, the script's end or quit, the window closing).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/replay/StateDigest.h"
#include "platform/runner/RunOptions.h"
#include "platform/runner/script/CommandRegistry.h"

namespace velmo::platform::runner {

// What the executable brings to the runner.
struct GameHooks {
  // Adds script commands of modules beyond the platform (host, bot), before
  // the script is read. May be empty.
  std::function<void(CommandRegistry& commands)> registerCommands;
  // Called once the platform services (input, settings store) are in, before
  // the first scene loads: the game adds its own services and registers its scenes.
  std::function<void(Engine& engine, const RunOptions& options)> setup;
  int firstScene = 0;
  // The game's part of the state checkpoints of --record and --replay. May be empty.
  replay::GameDigest digest;
  // The names scripts may use (screens, controls, ...): --list-names prints
  // them and a script naming another screen or control is refused. May be empty.
  NameList names;
  // The line --version prints.
  std::string version;
};

// Returns the process exit status: 0 a normal end, 1 a run that failed, 2 a
// bad command line or script. Errors go to stderr; --help, --version and --summary to stdout.
// The platform hears the same status once the run is over (AnnounceRunEnd): on
// one whose frames come from outside (a browser) that is after RunMain has
// returned, which then returns 0 for a run that started.
int RunMain(const std::vector<std::string_view>& args, const GameHooks& game);

}  // namespace velmo::platform::runner

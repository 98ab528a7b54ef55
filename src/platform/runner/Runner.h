#pragma once
// `velmo run`: reads the command line, makes the engine and its services,
// lets the game set itself up, loads its first scene and runs frames until a
// stop (--frames, --seconds, the script's end or quit, the window closing).

#include <functional>
#include <string_view>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/runner/RunOptions.h"

namespace velmo::platform::runner {

// Called once the platform services (input, settings store) are in, before the
// first scene loads: the game adds its own services and registers its scenes.
using GameSetup = std::function<void(Engine& engine, const RunOptions& options)>;

// Returns the process exit status: 0 a normal end, 1 a run that failed, 2 a
// bad command line or script. Errors go to stderr; --help and --summary to stdout.
int RunMain(const std::vector<std::string_view>& args, const GameSetup& setup, int firstScene);

}  // namespace velmo::platform::runner

#pragma once
// How a game's engine is made from a command line, in one place: the session
// of `velmo run`, the headless tools that play the whole game (the bot's
// tests, the benchmarks) and the scenario tests all make it here, so a seed,
// a date and a step mean the same everywhere.

#include <cstdint>
#include <memory>

#include "platform/app/Engine.h"
#include "platform/replay/RecordingFile.h"
#include "platform/runner/RunOptions.h"

namespace velmo::platform::runner {

// --seed, else one drawn now (the summary shows it, so the run can be repeated).
uint64_t SeedFor(const RunOptions& options);
// A replay keeps the step it was recorded with.
EngineOptions EngineOptionsFor(const RunOptions& options, uint64_t seed, const replay::Recording* replaying = nullptr);
// The engine with the pointer and the interface's pointer routing in.
std::unique_ptr<Engine> MakeEngine(const RunOptions& options, uint64_t seed,
                                   const replay::Recording* replaying = nullptr);

}  // namespace velmo::platform::runner

/*
 * Builds an engine with its input and interface services from the run's options.
 */
#include "platform/runner/EngineWiring.h"

#include <random>

#include "platform/input/Input.h"
#include "platform/widgets/UiSystem.h"

namespace velmo::platform::runner {

// A seed of 0 counts as given, since the test is on the optional.
uint64_t SeedFor(const RunOptions& options) { return options.seed ? *options.seed : std::random_device{}(); }

EngineOptions EngineOptionsFor(const RunOptions& options, uint64_t seed, const replay::Recording* replaying) {
  EngineOptions e;
  // Only the step comes from the recording here; whoever replays must pass its seed and date in.
  e.fixedStep = replaying ? replaying->header.fixedStep : options.fixedStep();
  e.seed = seed;
  e.date = options.date;
  return e;
}

std::unique_ptr<Engine> MakeEngine(const RunOptions& options, uint64_t seed, const replay::Recording* replaying) {
  auto engine = std::make_unique<Engine>(EngineOptionsFor(options, seed, replaying));
  engine->AddService(std::make_unique<Input>());
  engine->AddService(std::make_unique<UiSystem>(*engine));
  return engine;
}

}  // namespace velmo::platform::runner

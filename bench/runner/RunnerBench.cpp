// What the runner adds to a headless frame (script player, trace), and the
// cost of one trace record; allocations are counted per frame.

#include <benchmark/benchmark.h>

#include <optional>

#include "engine/AllocationCounter.h"
#include "platform/input/Input.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/ScriptPlayer.h"
#include "platform/runner/trace/TraceWriter.h"

namespace velmo::platform::runner {
namespace {

// A long drag keeps the script busy every frame: one pointer move per frame.
constexpr const char* kBusyScript = "drag 0 0.5 1 0.5 100000\n";

void RunMeasured(benchmark::State& state, Engine& engine) {
  for (int i = 0; i < 120; ++i) engine.RunFrame();  // queues and buffers reach their size
  const uint64_t before = bench::AllocationCount();
  uint64_t frames = 0;
  for (auto _ : state) {
    engine.RunFrame();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

void BM_HeadlessFrameBare(benchmark::State& state) {
  Engine engine;
  engine.AddService(std::make_unique<Input>());
  RunMeasured(state, engine);
}
BENCHMARK(BM_HeadlessFrameBare);

void BM_HeadlessFrameWithScriptAndTrace(benchmark::State& state) {
  TraceWriter trace("/dev/null");
  HeadlessBackend backend;
  Engine engine;
  engine.AddService(std::make_unique<Input>());
  trace.Listen(engine, nullptr);
  CommandRegistry commands;
  RegisterBuiltinCommands(commands);
  ScriptPlayer player(ParseScript(kBusyScript, "bench", commands), engine, backend);
  RunMeasured(state, engine);
}
BENCHMARK(BM_HeadlessFrameWithScriptAndTrace);

void BM_TraceRecord(benchmark::State& state) {
  TraceWriter trace("/dev/null");
  Engine engine;
  trace.Listen(engine, nullptr);
  bool shown = false;
  for (auto _ : state) engine.telemetry().SetScreenShown("GameOverMenu", shown = !shown);
}
BENCHMARK(BM_TraceRecord);

}  // namespace
}  // namespace velmo::platform::runner

BENCHMARK_MAIN();

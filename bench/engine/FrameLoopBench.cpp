// The frame loop's cost with a full scene: per component per frame, and the
// heap allocations of a steady frame (the goal is none).

#include <benchmark/benchmark.h>

#include "engine/AllocationCounter.h"
#include "platform/app/Engine.h"
#include "platform/time/Routine.h"

namespace velmo::bench {
namespace {

using platform::ComponentOf;
using platform::Engine;
using platform::Object;
using platform::Scene;
using platform::Vec3;

// About the least a real component does each frame and physics step: read the
// clock and move its object.
class Mover : public ComponentOf<Mover> {
 public:
  void OnFrame() override {
    transform().localPosition(transform().localPosition() + Vec3{0, 0, engine().clock().deltaTime()});
  }
  void OnPhysicsStep() override { ++steps; }
  int steps = 0;
};

// Also keeps a routine waiting on every next frame and a delayed call asking
// for itself again, so the scheduler's steady state is measured too.
class Ticker : public ComponentOf<Ticker, Mover> {
 public:
  void OnSetUp() override {
    StartRoutine(EveryFrame());
    Invoke("Tick", 0);
  }
  void CallNamed(std::string_view name) override {
    if (name == "Tick") Invoke("Tick", 0);
  }
  platform::Routine EveryFrame() {
    for (;;) {
      co_await platform::NextFrame();
      ++ticks;
    }
  }
  int ticks = 0;
};

// A service in every phase, so their dispatch is part of the steady frame too.
class Idle : public platform::EngineService {
 public:
  void OnPhysicsStep(double dt) override { stepped += dt; }
  double stepped = 0;
};

// `count` objects with one C each, hung `depth` levels below a root
// (depth 0: all at the root), so parent walks would show in the cost.
template <class C>
void BuildScene(Scene& scene, int count, int depth) {
  Object* parent = nullptr;
  for (int d = 0; d < depth; ++d) parent = &scene.CreateObject("Level" + std::to_string(d), parent);
  for (int i = 0; i < count; ++i) scene.CreateObject("Object" + std::to_string(i), parent).AddComponent<C>();
}

template <class C>
void BM_SteadyFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int depth = static_cast<int>(state.range(1));
  Engine engine;
  engine.AddService(std::make_unique<Idle>());
  engine.RegisterScene(0, [&](Scene& s) { BuildScene<C>(s, count, depth); });
  engine.LoadScene(0);
  for (int i = 0; i < 10; ++i) engine.RunFrame();  // set-ups done, buffers grown

  const uint64_t before = AllocationCount();
  for (auto _ : state) engine.RunFrame();
  const double allocations = static_cast<double>(AllocationCount() - before);

  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = allocations / frames;
  state.counters["per_component"] =
      benchmark::Counter(frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SteadyFrame<Mover>)->ArgNames({"objects", "depth"})->Args({1000, 0})->Args({1000, 8})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrame<Ticker>)->ArgNames({"objects", "depth"})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

// A reload of the scene above: the old objects destroyed, the builder run again.
void BM_SceneReload(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  engine.RegisterScene(0, [&](Scene& s) { BuildScene<Mover>(s, count, 0); });
  engine.LoadScene(0);
  engine.RunFrame();
  for (auto _ : state) {
    engine.LoadScene(0);
    state.PauseTiming();
    engine.RunFrame();  // set-ups of the new scene, as after a real load
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneReload)->ArgName("objects")->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo::bench

BENCHMARK_MAIN();

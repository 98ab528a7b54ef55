// What a frame costs to draw, how fast the first frame comes, and what the
// renderer and a scene keep resident. Run from the release build:
//   build/<dir>/bench/render_bench
// and, to take the showcase pictures:
//   build/<dir>/bench/render_bench --screenshot FILE start|playing

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "ShowcaseScene.h"
#include "display/DisplayHold.h"
#include "engine/AllocationCounter.h"
#include "engine/Bounded.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/backends/desktop/OffscreenBackend.h"
#include "platform/backends/desktop/WindowBackend.h"
#include "platform/backends/gl/Renderer.h"
#include "platform/render/SpriteList.h"
#include "platform/scene/Camera.h"
#include "platform/widgets/UiPainter.h"
#include "platform/widgets/UiSystem.h"

namespace velmo::bench {
namespace {
using namespace platform;

constexpr int kWidth = 540, kHeight = 960;
const int kFramesPerMinute = Bounded(3600, 30);

enum class Target { Offscreen, Window };

std::unique_ptr<DrawingBackend> MakeBackend(Target target) {
  if (target == Target::Window) return std::make_unique<WindowBackend>(kWidth, kHeight, "render bench");
  return std::make_unique<OffscreenBackend>(kWidth, kHeight);
}

// Windows one after another need the X server held (see DisplayHold).
std::unique_ptr<DisplayHold> HoldServer(Target target) {
  return target == Target::Window ? std::make_unique<DisplayHold>() : nullptr;
}

// An engine as the runner makes it, drawing offscreen or into a window.
struct DrawingRun {
  explicit DrawingRun(bool withScene, ShowcaseScreen screen = ShowcaseScreen::Playing,
                      Target target = Target::Offscreen)
      : backend(MakeBackend(target)) {
    engine.AddService(std::make_unique<Input>());
    engine.AddService(std::make_unique<UiSystem>(engine));
    renderer = &backend->AttachRenderer(engine);
    if (withScene) BuildShowcase(engine.scene(), screen);
  }
  void Frame() {
    backend->PumpEvents(engine);
    engine.RunFrame(1.0 / 60);
    backend->Present();
    glFinish();
  }
  std::unique_ptr<DrawingBackend> backend;
  Engine engine;
  Renderer* renderer = nullptr;
};

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The CPU work of one frame's drawing: opaque batches, sprites and the interface.
void BM_BuildFrameDrawList(benchmark::State& state) {
  Engine engine;
  BuildShowcase(engine.scene(), ShowcaseScreen::Playing);
  engine.RunFrame(1.0 / 60);
  float viewArray[16];
  Camera::main()->ViewMatrix(viewArray);
  Mat4 view = Mat4::FromArray(viewArray);
  DrawList list;
  SpriteList sprites;
  UiPainter painter;
  UiDrawList ui;
  list.Build(engine.scene());
  sprites.Build(engine.scene(), view);
  painter.Paint(engine.scene(), {}, ui);
  uint64_t allocations = AllocationCount();
  for (auto _ : state) {
    list.Build(engine.scene());
    sprites.Build(engine.scene(), view);
    painter.Paint(engine.scene(), {}, ui);
    benchmark::DoNotOptimize(list.batches().data());
  }
  state.counters["batches"] = static_cast<double>(list.drawCalls());
  state.counters["instances"] = static_cast<double>(list.instances().size());
  state.counters["allocs/frame"] =
      static_cast<double>(AllocationCount() - allocations) / static_cast<double>(state.iterations());
}

// A whole frame drawn by Mesa offscreen (software GL here, so GPU time is CPU time).
void BM_RenderFrameOffscreen(benchmark::State& state) {
  DrawingRun run(true);
  for (int i = 0; i < 3; ++i) run.Frame();
  uint64_t allocations = AllocationCount();
  for (auto _ : state) run.Frame();
  // C++ allocations only: what the engine and the renderer make, not the driver's malloc.
  state.counters["allocs/frame"] =
      static_cast<double>(AllocationCount() - allocations) / static_cast<double>(state.iterations());
  const Renderer::FrameStats& s = run.renderer->stats();
  state.counters["drawCalls"] = static_cast<double>(s.drawCalls);
  state.counters["worldBatches"] = static_cast<double>(s.worldBatches);
  state.counters["instances"] = static_cast<double>(s.instances);
}

// From nothing to the first finished frame: context, shaders, fonts, scene, one frame.
void BM_StartupToFirstFrame(benchmark::State& state, Target target) {
  const auto server = HoldServer(target);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    {
      DrawingRun run(true, ShowcaseScreen::Start, target);
      run.Frame();
      auto end = std::chrono::steady_clock::now();
      state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
  }
}

// A minute of frames with nothing but the clear, then a minute of the showcase:
// the second figure is what the scene and the drawing of it keep resident above the first.
void BM_ResidentAfterAMinute(benchmark::State& state, Target target) {
  const auto server = HoldServer(target);
  for (auto _ : state) {
    DrawingRun run(false, ShowcaseScreen::Playing, target);
    for (int i = 0; i < kFramesPerMinute; ++i) run.Frame();
    double empty = ResidentMegabytes();
    BuildShowcase(run.engine.scene(), ShowcaseScreen::Playing);
    for (int i = 0; i < kFramesPerMinute; ++i) run.Frame();
    double played = ResidentMegabytes();
    state.counters["emptyMB"] = empty;
    state.counters["playedMB"] = played;
    state.counters["aboveEmptyMB"] = played - empty;
  }
}

// Window variants need a display (run under xvfb-run -a); offscreen ones run anywhere.
void RegisterBenchmarks() {
  std::vector<std::pair<const char*, Target>> targets;
  if (std::getenv("DISPLAY")) targets.push_back({"Window", Target::Window});
  targets.push_back({"Offscreen", Target::Offscreen});
  for (auto [name, target] : targets) {
    benchmark::RegisterBenchmark((std::string("BM_StartupToFirstFrame/") + name).c_str(), BM_StartupToFirstFrame, target)
        ->UseManualTime()
        ->Iterations(Bounded(5, 1))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_ResidentAfterAMinute/") + name).c_str(), BM_ResidentAfterAMinute, target)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }
  benchmark::RegisterBenchmark("BM_BuildFrameDrawList", BM_BuildFrameDrawList)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_RenderFrameOffscreen", BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond);
}

int TakeScreenshot(const char* path, const char* which) {
  bool playing = std::strcmp(which, "playing") == 0;
  if (!playing && std::strcmp(which, "start") != 0) {
    std::fprintf(stderr, "render_bench: the picture is start or playing, not %s\n", which);
    return 2;
  }
  DrawingRun run(true, playing ? ShowcaseScreen::Playing : ShowcaseScreen::Start);
  for (int i = 0; i < 12; ++i) run.Frame();  // let the effects spread a little
  try {
    run.renderer->SaveScreenshot(path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace velmo::bench

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--screenshot") == 0) return velmo::bench::TakeScreenshot(argv[2], argv[3]);
  velmo::bench::RegisterBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

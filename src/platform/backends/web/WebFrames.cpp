// The browser calls for a frame once per animation frame; the runner's frames
// are run from there, and the run's end is announced to the page.

#include <emscripten/emscripten.h>

#include <memory>

#include "platform/runner/FrameDriver.h"

namespace velmo::platform::runner {
namespace {

struct PageLoop {
  Engine& engine;
  Backend& backend;
  std::function<bool()> finished;
  std::function<void()> done;
  FrameFeed feed;
  double last = 0;
};

// Frames run and milliseconds of engine work they took, for the page's benchmark.
EM_JS(void, RecordFrameCost, (int frames, double milliseconds), {
  const stats = window.velmoFrameCost || (window.velmoFrameCost = {frames: 0, milliseconds: 0});
  stats.frames += frames;
  stats.milliseconds += milliseconds;
});

// Frames that are not drawn (--headless) run back to back, as on the desktop,
// for up to this long before the browser gets its turn again.
constexpr double kUndrawnBatchMs = 10;

// One frame, after the backend's events.
void RunOne(PageLoop& loop, double start) {
  if (loop.feed.beforeFrame) loop.feed.beforeFrame();
  const double measured = loop.last > 0 ? (start - loop.last) / 1000.0 : 0.0;
  loop.engine.RunFrame(loop.feed.frameTime ? loop.feed.frameTime(measured) : measured);
  loop.last = start;
  loop.backend.Present();
}

void Step(void* arg) {
  auto* loop = static_cast<PageLoop*>(arg);
  const double start = emscripten_get_now();
  const bool batch = !loop->backend.drawsFrames();
  int frames = 0;
  bool going = true;
  double now = start;
  do {
    going = loop->backend.PumpEvents(loop->engine);
    if (!going) break;
    RunOne(*loop, now);
    ++frames;
    going = !loop->finished();
    now = emscripten_get_now();
  } while (going && batch && now - start < kUndrawnBatchMs);
  RecordFrameCost(frames, now - start);
  if (going) return;
  emscripten_cancel_main_loop();
  std::unique_ptr<PageLoop> ended(loop);
  ended->done();
}

}  // namespace

void DriveFrames(Engine& engine, Backend& backend, std::function<bool()> finished, std::function<void()> done,
                 FrameFeed feed) {
  auto* loop = new PageLoop{engine, backend, std::move(finished), std::move(done), std::move(feed)};
  emscripten_set_main_loop_arg(Step, loop, 0, EM_FALSE);
}

EM_JS(void, TellPageRunEnded, (int status), {
  window.velmoDone = status;
  console.log("velmo: the run ended with status " + status);
});

void AnnounceRunEnd(int status) { TellPageRunEnded(status); }

}  // namespace velmo::platform::runner

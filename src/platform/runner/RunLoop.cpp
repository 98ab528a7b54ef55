#include "platform/runner/RunLoop.h"

#include <chrono>
#include <thread>

namespace velmo::platform::runner {

double PacingDelay(double busy, int targetFrameRate) {
  if (targetFrameRate <= 0) return 0;
  double period = 1.0 / targetFrameRate;
  return busy < period ? period - busy : 0;
}

void RunFrames(Engine& engine, Backend& backend, const std::function<bool()>& finished, const FrameFeed& feed) {
  using SteadyClock = std::chrono::steady_clock;
  const bool paced = !engine.clock().fixedStep() && backend.drawsFrames();
  auto last = SteadyClock::now();
  while (backend.PumpEvents(engine)) {
    if (feed.beforeFrame) feed.beforeFrame();
    auto start = SteadyClock::now();
    const double measured = std::chrono::duration<double>(start - last).count();
    engine.RunFrame(feed.frameTime ? feed.frameTime(measured) : measured);
    last = start;
    backend.Present();
    if (finished()) break;
    if (paced) {
      double busy = std::chrono::duration<double>(SteadyClock::now() - start).count();
      double delay = PacingDelay(busy, engine.targetFrameRate);
      if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    }
  }
}

}  // namespace velmo::platform::runner

/*
 * Paces frames against absolute deadlines counted from one origin: RunFrames hands each deadline
 * back to NextFrameDeadline, so the wait shrinks by whatever the frame used up.
 */
#include "platform/runner/RunLoop.h"

#include <chrono>
#include <thread>

namespace velmo::platform::runner {

double NextFrameDeadline(double lastDeadline, double now, int targetFrameRate) {
  if (targetFrameRate <= 0) return now;
  const double next = lastDeadline + 1.0 / targetFrameRate;
  // At 50 frames a second with a last deadline of 1.00, next is 1.02: a now of 1.03 still returns
  // 1.02, already past, so there is no sleep, while a now of 1.05 is beyond 1.04 and is returned
  // itself.
  return now > next + 1.0 / targetFrameRate ? now : next;
}

void RunFrames(Engine& engine, Backend& backend, const std::function<bool()>& finished, const FrameFeed& feed) {
  using SteadyClock = std::chrono::steady_clock;
  const bool paced = !engine.clock().fixedStep() && backend.drawsFrames();
  auto last = SteadyClock::now();
  const auto origin = last;
  auto seconds = [&](SteadyClock::time_point t) { return std::chrono::duration<double>(t - origin).count(); };
  double deadline = 0;
  while (backend.PumpEvents(engine)) {
    if (feed.beforeFrame) feed.beforeFrame();
    auto start = SteadyClock::now();
    const double measured = std::chrono::duration<double>(start - last).count();
    engine.RunFrame(feed.frameTime ? feed.frameTime(measured) : measured);
    // Taken from the frame's start, so the next measured time includes this frame's work, Present
    // and sleep.
    last = start;
    backend.Present();
    if (finished()) break;
    if (paced) {
      deadline = NextFrameDeadline(deadline, seconds(SteadyClock::now()), engine.targetFrameRate);
      std::this_thread::sleep_until(origin + std::chrono::duration_cast<SteadyClock::duration>(
                                                 std::chrono::duration<double>(deadline)));
    }
  }
}

}  // namespace velmo::platform::runner

#pragma once
// Drives the frames: pump the backend's events, run one engine frame, present
// it, and wait for the next frame's deadline when the step is not fixed.

#include <functional>

#include "platform/app/Backend.h"
#include "platform/app/Engine.h"
#include "platform/runner/FrameDriver.h"

namespace velmo::platform::runner {

// When the next frame starts, in seconds on the same clock as `now`, to hold
// `targetFrameRate` frames a second: one period after the last frame's
// deadline, so oversleeping and event handling do not add up frame after
// frame. A frame that ran more than a period past its deadline restarts the
// schedule at `now` instead of rushing frames to catch up; with no cap (<= 0)
// the next frame starts at once.
double NextFrameDeadline(double lastDeadline, double now, int targetFrameRate);

// Runs frames until `finished` answers true after a frame, or the backend
// reports its window closed. Frames are paced when the step is not fixed and
// frames are shown.
void RunFrames(Engine& engine, Backend& backend, const std::function<bool()>& finished, const FrameFeed& feed = {});

}  // namespace velmo::platform::runner

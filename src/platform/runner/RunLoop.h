#pragma once
// Drives the frames: pump the backend's events, run one engine frame, present
// it, and wait out the rest of the frame when the step is not fixed.

#include <functional>

#include "platform/app/Backend.h"
#include "platform/app/Engine.h"
#include "platform/runner/FrameDriver.h"

namespace velmo::platform::runner {

// Seconds to sleep after a frame that took `busy` seconds, to hold
// `targetFrameRate` frames a second; 0 when the rate is not capped (<= 0).
double PacingDelay(double busy, int targetFrameRate);

// Runs frames until `finished` answers true after a frame, or the backend
// reports its window closed. Frames are paced when the step is not fixed and
// frames are shown.
void RunFrames(Engine& engine, Backend& backend, const std::function<bool()>& finished, const FrameFeed& feed = {});

}  // namespace velmo::platform::runner

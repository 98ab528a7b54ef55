#pragma once
// Where a run's frames come from: the desktop runs them in a loop of its own
// (RunFrames); a browser calls back once per animation frame. Each platform
// folder under backends/ defines these.

#include <functional>

#include "platform/app/Backend.h"
#include "platform/app/Engine.h"

namespace velmo::platform::runner {

// What a recording or a replay puts into the frames; either part may be empty.
struct FrameFeed {
  // Before each frame, after the backend's events.
  std::function<void()> beforeFrame;
  // The real time the frame is given, from the time measured.
  std::function<double(double measured)> frameTime;
};

// Runs frames until `finished` answers true after one, or the backend reports
// its window closed; then calls `done`. May return before the frames have run
// (a browser), so whatever the callbacks use must be kept alive by them.
void DriveFrames(Engine& engine, Backend& backend, std::function<bool()> finished, std::function<void()> done,
                 FrameFeed feed = {});

// The run is over with this exit status (a page tells its automation).
void AnnounceRunEnd(int status);

}  // namespace velmo::platform::runner

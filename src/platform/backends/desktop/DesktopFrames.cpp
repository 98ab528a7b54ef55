// The desktop (and headless) runs its frames in a loop of its own, paced to
// the target frame rate unless the step is fixed.

#include "platform/runner/FrameDriver.h"
#include "platform/runner/RunLoop.h"

namespace velmo::platform::runner {

void DriveFrames(Engine& engine, Backend& backend, std::function<bool()> finished, std::function<void()> done,
                 FrameFeed feed) {
  RunFrames(engine, backend, finished, feed);
  done();
}

// The process's exit status says it all.
void AnnounceRunEnd(int) {}

}  // namespace velmo::platform::runner

// The page draws into its canvas; --headless runs frames with nowhere to go
// (benchmarks); there is no offscreen surface in a browser.

#include "platform/runner/BackendChoice.h"

#include <stdexcept>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/web/WebBackend.h"
#include "platform/runner/RunError.h"

namespace velmo::platform::runner {

bool CanOpenWindow() { return true; }

std::unique_ptr<Backend> MakeBackend(const RunOptions& options) {
  if (options.headless) return std::make_unique<HeadlessBackend>();
  if (options.offscreen) throw RunError(kExitUsage, "--offscreen: a browser page draws into its canvas");
  try {
    return std::make_unique<WebBackend>();
  } catch (const std::runtime_error& e) {
    throw RunError(kExitRunFailed, e.what());
  }
}

}  // namespace velmo::platform::runner

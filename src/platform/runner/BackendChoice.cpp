#include "platform/runner/BackendChoice.h"

#include "platform/runner/HeadlessBackend.h"
#include "platform/runner/RunError.h"

namespace velmo::platform::runner {

// No window backend is linked into the runner yet, so no window can be opened.
bool CanOpenWindow() { return false; }

std::unique_ptr<Backend> MakeBackend(const RunOptions& options) {
  if (options.headless) return std::make_unique<HeadlessBackend>();
  throw RunError(kExitUsage, "a window is not available yet: use --headless");
}

}  // namespace velmo::platform::runner

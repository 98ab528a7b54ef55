/*
 * Picks the backend for a run from its options: headless wins over offscreen, and a window is the
 * default. Failures to build either drawing backend come out as a RunError.
 */
#include "platform/runner/BackendChoice.h"

#include <stdexcept>

#include "platform/backends/desktop/OffscreenBackend.h"
#include "platform/backends/desktop/WindowBackend.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/runner/RunError.h"

namespace velmo::platform::runner {
namespace {
constexpr WindowSize kDefaultSize{540, 960};
}  // namespace

// The qualifier matters: unqualified, this would call itself without end.
bool CanOpenWindow() { return platform::CanOpenWindow(); }

std::unique_ptr<Backend> MakeBackend(const RunOptions& options) {
  if (options.headless) return std::make_unique<HeadlessBackend>();
  WindowSize size = options.size.value_or(kDefaultSize);
  try {
    if (options.offscreen) return std::make_unique<OffscreenBackend>(size.width, size.height);
    auto window = std::make_unique<WindowBackend>(size.width, size.height, "Velmo", true);
    // With a replay given, the window's own events are dropped.
    window->TakeInput(options.replayPath.empty());
    return window;
  } catch (const std::runtime_error& e) {
    // The hint is added only when the window failed.
    throw RunError(kExitRunFailed, std::string(e.what()) + (options.offscreen ? "" : " (try --headless or --offscreen)"));
  }
}

}  // namespace velmo::platform::runner

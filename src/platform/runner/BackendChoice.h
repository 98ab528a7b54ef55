#pragma once
// The one place that decides where frames come from and go to for a run.

#include <memory>

#include "platform/app/Backend.h"
#include "platform/runner/RunOptions.h"

namespace velmo::platform::runner {

// Whether a desktop window can be opened here (--probe-window).
bool CanOpenWindow();

// The backend the options ask for; throws RunError when it is not there.
std::unique_ptr<Backend> MakeBackend(const RunOptions& options);

}  // namespace velmo::platform::runner

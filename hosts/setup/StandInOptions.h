#pragma once
// The stand-in host's settings as the command line gives them.

#include "desktop/DesktopActivity.h"
#include "platform/runner/RunOptions.h"

namespace velmo::host {

DesktopHostOptions StandInOptions(const platform::runner::RunOptions& options);

}  // namespace velmo::host

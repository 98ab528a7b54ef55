#pragma once
// The identity a recording carries: this build's version and a digest of the
// sources it was made from. The build type is left out, so a recording made
// by the release build replays in the debug build of the same sources.

#include "platform/replay/Recording.h"

namespace velmo::platform::replay {

BuildIdentity ThisBuild();

}  // namespace velmo::platform::replay

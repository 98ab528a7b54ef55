#include "platform/app/PlatformTraits.h"

namespace velmo::platform {

// Threads need cross-origin isolation, which a plain static server does not give.
bool PlatformHasThreads() { return false; }

}  // namespace velmo::platform

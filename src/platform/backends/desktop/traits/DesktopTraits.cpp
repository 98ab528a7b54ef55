/*
 * Tells the platform layer that the desktop build can use threads.
 */
#include "platform/app/PlatformTraits.h"

namespace velmo::platform {

bool PlatformHasThreads() { return true; }

}  // namespace velmo::platform

#include "platform/app/PlatformTraits.h"

namespace velmo::platform {

bool PlatformHasThreads() { return true; }

bool PlatformCopiesFilesOutWhole() { return false; }

}  // namespace velmo::platform

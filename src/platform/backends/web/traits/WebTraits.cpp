#include "platform/app/PlatformTraits.h"

namespace velmo::platform {

// Threads need cross-origin isolation, which a plain static server does not give.
bool PlatformHasThreads() { return false; }

// The page's file system is memory; the store's folder is copied to IndexedDB after each frame that wrote.
bool PlatformCopiesFilesOutWhole() { return true; }

}  // namespace velmo::platform

#pragma once
// What the platform this build is for can do, where shared code must adapt.
// Each platform folder under backends/ defines these.

namespace velmo::platform {

// Whether services may start threads of their own (a browser page without
// cross-origin isolation cannot).
bool PlatformHasThreads();

}  // namespace velmo::platform

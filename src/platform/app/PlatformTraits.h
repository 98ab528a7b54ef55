#pragma once
// What the platform this build is for can do, where shared code must adapt.
// Each platform folder under backends/ defines these.

namespace velmo::platform {

// Whether services may start threads of their own (a browser page without
// cross-origin isolation cannot).
bool PlatformHasThreads();

// Whether files live in memory and are copied out whole to lasting storage
// after the frames that wrote them (a browser page's file system), rather
// than written in place on a disk.
bool PlatformCopiesFilesOutWhole();

}  // namespace velmo::platform

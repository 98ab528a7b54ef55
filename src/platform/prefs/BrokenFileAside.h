#pragma once
// Moves an unreadable settings file out of the way with its bytes intact, so
// a fresh store can start at the same path and the old file can still be
// examined or recovered by hand.

#include <string>

namespace velmo::platform {

// Renames path to "<path>.broken-YYYYMMDD-HHMMSS" (local time), adding "-2",
// "-3"... if that name is taken, and moves its SQLite "-wal"/"-shm" companions
// alongside: left in place, an old log would be replayed into the fresh file.
// Returns the new path; throws std::runtime_error if the file cannot be moved
// or any of them is not a regular file, which is never renamed.
std::string SetBrokenFileAside(const std::string& path);

}  // namespace velmo::platform

#pragma once
// Whether two flags of one run name the same file. Checked before anything is
// opened: a trace or script written over the settings store destroys it, and a
// store made over a script destroys the script.

#include <string>

#include "platform/runner/RunOptions.h"

namespace velmo::platform::runner {

// Whether a and b are one file: the same inode where both exist, else the same
// absolute path once "." and ".." and links are resolved.
bool SameFile(const std::string& a, const std::string& b);

// Throws RunError(kExitUsage) when --trace, --script or --record names the settings
// store at prefsPath or one of SQLite's files beside it.
void CheckNoFileClash(const RunOptions& options, const std::string& prefsPath);

}  // namespace velmo::platform::runner

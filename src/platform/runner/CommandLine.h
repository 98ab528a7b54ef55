#pragma once
// Reads `velmo run`'s arguments against the flag table. Flags take their
// value as the next argument or after '=' (--seed 7, --seed=7).

#include <string>
#include <string_view>
#include <vector>

#include "platform/runner/RunOptions.h"

namespace velmo::platform::runner {

// Throws RunError (kExitUsage) naming the flag and what was wrong with it.
RunOptions ParseCommandLine(const std::vector<std::string_view>& args);

// The --help text: one line per flag of the table.
std::string HelpText();

}  // namespace velmo::platform::runner

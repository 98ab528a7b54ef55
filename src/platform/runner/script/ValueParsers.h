#pragma once
// Strict number readers for script lines and flags: the whole text must be
// the number, so "10s" or "1e400" is an error rather than a quiet 10 or inf.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmo::platform::runner {

std::optional<uint64_t> ParseUnsigned(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
// A finite decimal number.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace velmo::platform::runner

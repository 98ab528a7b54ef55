#pragma once
// The text of trace lines. Numbers are written the same way on every run and
// machine (no locale, fixed decimals for time), so equal runs give equal bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace velmo::platform::runner {

// Game seconds with six decimals: 1.016667
std::string FormatSeconds(double seconds);

// {"frame":F,"t":T,"kind":"K",<members>} and a newline; members may be empty.
std::string TraceLine(uint64_t frame, double seconds, std::string_view kind, std::string_view members);

// A stored value as JSON: an int as is, a float with a decimal point or an
// exponent (so it never reads as an int), text quoted; a non-finite float is null.
std::string PrefsValueJson(const PrefsValue& value);

}  // namespace velmo::platform::runner

#pragma once
// The game's outside addresses, all of them settings of GameData, and the one
// way the interface opens them: the platform's address opener.

#include <cstdint>
#include <string_view>

namespace velmo {

// Opens one of GameData's link settings; any other address is refused with an
// error in the log, so nothing else is ever opened. False when nothing opened
// (refused, or the engine has no opener).
bool OpenLink(std::string_view url);

// Whether the address is one of GameData's link settings.
bool IsKnownLink(std::string_view url);

}  // namespace velmo

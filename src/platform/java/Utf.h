#pragma once
// Strict conversions between UTF-8 and UTF-16 for texts that cross into Java:
// overlong forms, surrogates encoded in UTF-8 and unpaired surrogates in
// UTF-16 are all rejected rather than passed on.

#include <optional>
#include <string>
#include <string_view>

namespace velmo::platform {

bool IsValidUtf8(std::string_view text);
// nullopt when text is not valid UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
// nullopt when text holds an unpaired surrogate.
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

}  // namespace velmo::platform

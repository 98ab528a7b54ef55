#pragma once
// Strict UTF-8 decoding: overlong forms, surrogates and code points past
// U+10FFFF are bad sequences, so text checked here is safe to hand to Java
// or to write into JSON.

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmo::platform {

// Decodes the code point at text[i] and moves i past it; on a bad sequence
// returns nullopt and leaves i where it was.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& i);

}  // namespace velmo::platform

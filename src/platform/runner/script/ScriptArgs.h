#pragma once
// Readers for the words of a command line; each throws ScriptSyntaxError
// naming the word and what was expected.

#include <cstddef>
#include <string_view>

#include "platform/math/Vec.h"
#include "platform/runner/script/ScriptLine.h"

namespace velmo::platform::runner {

// Between min and max words after the command, else "expected \"<usage>\"".
void ExpectArgs(const ScriptLine& line, size_t min, size_t max, std::string_view usage);

// A finite decimal number, read as every other number of a script is.
double ReadNumber(const ScriptLine& line, size_t index);

// Game seconds, 0 or more (above 0 when zeroAllowed is false).
double ReadSeconds(const ScriptLine& line, size_t index, bool zeroAllowed);

// Two words X Y, canvas fractions from 0 to 1, as canvas pixels.
Vec2 ReadCanvasPoint(const ScriptLine& line, size_t index);

// Exactly one of two words: the first gives true.
bool ReadChoice(const ScriptLine& line, size_t index, std::string_view yes, std::string_view no);

}  // namespace velmo::platform::runner

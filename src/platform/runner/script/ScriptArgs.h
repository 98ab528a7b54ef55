#pragma once
// Readers for the words of a command line; each throws ScriptSyntaxError
// naming the word and what was expected.

#include <cstddef>
#include <string_view>

#include "platform/math/Vec.h"
#include "platform/runner/script/ScriptLine.h"

namespace velmo::platform {
class Engine;
}

namespace velmo::platform::runner {

// Between min and max words after the command, else "expected \"<usage>\"".
void ExpectArgs(const ScriptLine& line, size_t min, size_t max, std::string_view usage);

// A finite decimal number, read as every other number of a script is.
double ReadNumber(const ScriptLine& line, size_t index);

// Game seconds, 0 or more (above 0 when zeroAllowed is false).
double ReadSeconds(const ScriptLine& line, size_t index, bool zeroAllowed);

// Two words X Y, canvas fractions from 0 to 1.
Vec2 ReadCanvasFractions(const ScriptLine& line, size_t index);
// Canvas fractions as pixels of the engine's canvas as it is now (a taller
// screen makes it taller).
Vec2 OnCanvas(const Engine& engine, Vec2 fractions);

// Exactly one of two words: the first gives true.
bool ReadChoice(const ScriptLine& line, size_t index, std::string_view yes, std::string_view no);

}  // namespace velmo::platform::runner

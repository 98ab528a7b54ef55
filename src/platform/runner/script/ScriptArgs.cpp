/*
 * Checks and converts the words of a split line for the command parsers. ExpectArgs has to come
 * first: the readers index args directly and rely on its count. Numbers all go through
 * ParseNumber, so infinities and NaN are gone before the range checks here.
 */
#include "platform/runner/script/ScriptArgs.h"

#include <string>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/runner/script/ValueParsers.h"
#include "platform/runner/script/ScriptStep.h"

namespace velmo::platform::runner {
namespace {

// Being noreturn lets the readers use their optional right after the check, and lets ReadChoice
// end without a return.
[[noreturn]] void Bad(const std::string& word, const std::string& expected) {
  throw ScriptSyntaxError("\"" + word + "\" is not " + expected);
}

float ReadFraction(const ScriptLine& line, size_t index, const char* axis) {
  const std::string& word = line.args[index];
  auto v = ParseNumber(word);
  if (!v || *v < 0 || *v > 1) Bad(word, std::string("a canvas fraction ") + axis + " from 0 to 1");
  return static_cast<float>(*v);
}

}  // namespace

void ExpectArgs(const ScriptLine& line, size_t min, size_t max, std::string_view usage) {
  if (line.args.size() < min || line.args.size() > max)
    throw ScriptSyntaxError("expected \"" + std::string(usage) + "\"");
}

double ReadNumber(const ScriptLine& line, size_t index) {
  const std::string& word = line.args[index];
  auto v = ParseNumber(word);
  if (!v) Bad(word, "a number");
  return *v;
}

double ReadSeconds(const ScriptLine& line, size_t index, bool zeroAllowed) {
  const std::string& word = line.args[index];
  auto v = ParseNumber(word);
  if (!v || *v < 0 || (!zeroAllowed && *v == 0))
    Bad(word, zeroAllowed ? "a number of seconds, 0 or more" : "a number of seconds above 0");
  return *v;
}

// Reads the words at index and index + 1, so both must exist.
Vec2 ReadCanvasFractions(const ScriptLine& line, size_t index) {
  return {ReadFraction(line, index, "X"), ReadFraction(line, index + 1, "Y")};
}

// Kept apart from the parsing because the canvas size is known from the engine at run time:
// fractions 0.5 0.25 on a 1080x1920 canvas give 540, 480.
Vec2 OnCanvas(const Engine& engine, Vec2 fractions) {
  const Vec2 size = engine.canvasSize();
  return {fractions.x * size.x, fractions.y * size.y};
}

bool ReadChoice(const ScriptLine& line, size_t index, std::string_view yes, std::string_view no) {
  const std::string& word = line.args[index];
  if (word == yes) return true;
  if (word == no) return false;
  Bad(word, std::string(yes) + " or " + std::string(no));
}

}  // namespace velmo::platform::runner

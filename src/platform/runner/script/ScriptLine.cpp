/*
 * Splits one row into a command and its arguments, dropping everything from the first '#'; there
 * is no quoting, so a word cannot hold a space or a '#'.
 */
#include "platform/runner/script/ScriptLine.h"

namespace velmo::platform::runner {
namespace {
// Counting '\r' as space lets files with CRLF line ends parse the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::string ScriptLine::Text() const {
  std::string text = command;
  for (const auto& a : args) text += " " + a;
  return text;
}

std::optional<ScriptLine> SplitLine(std::string_view text, int number) {
  // With no '#', find gives npos and substr keeps the whole row.
  text = text.substr(0, text.find('#'));
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  if (words.empty()) return std::nullopt;
  ScriptLine line;
  line.number = number;
  line.command = std::move(words.front());
  line.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
  return line;
}

}  // namespace velmo::platform::runner

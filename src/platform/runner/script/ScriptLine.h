#pragma once
// One command line of a script, split into words. '#' starts a comment.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::platform::runner {

struct ScriptLine {
  int number = 0;  // from 1
  std::string command;
  std::vector<std::string> args;

  // The line as written, without its comment: for error messages.
  std::string Text() const;
};

// The words of one line; none for a blank or comment-only line.
std::optional<ScriptLine> SplitLine(std::string_view text, int number);

}  // namespace velmo::platform::runner

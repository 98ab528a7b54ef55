/*
 * Turns script text into a Script of parsed steps before anything runs. LoadScript reads the whole
 * file and hands it to ParseScript, which cuts it into rows, checks each row's bytes, splits it
 * into words and has the registry's command parse them. A ScriptSyntaxError from these stages is
 * caught in the row loop and rethrown as a RunError carrying file and line, so the stages
 * themselves need not know where they are.
 */
#include "platform/runner/script/Script.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runner/RunError.h"

namespace velmo::platform::runner {
namespace {

std::unique_ptr<ScriptStep> ParseLine(const ScriptLine& line, const CommandRegistry& registry) {
  if (const CommandSpec* command = registry.Find(line.command)) {
    try {
      // The command's own parser builds the step; its message gets the command name in front, so a
      // complaint about an argument reads "wait: ...".
      return command->parse(line);
    } catch (const ScriptSyntaxError& e) {
      throw ScriptSyntaxError(line.command + ": " + e.what());
    }
  }
  const auto& later = CommandRegistry::ArrivingLater();
  if (std::find(later.begin(), later.end(), line.command) != later.end())
    throw ScriptSyntaxError(line.command + " is not available yet");
  throw ScriptSyntaxError("unknown command \"" + line.command + "\"");
}

// A byte below space other than a tab or a carriage return, e.g. a NUL: a
// script is text, and such a byte would cut short any message that quotes it.
void RejectControlBytes(std::string_view row) {
  for (size_t i = 0; i < row.size(); ++i) {
    // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed and be
    // taken for a control byte.
    const auto byte = static_cast<unsigned char>(row[i]);
    if (byte >= 0x20 || byte == '\t' || byte == '\r') continue;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    throw ScriptSyntaxError("control byte " + std::string(hex) + " at column " + std::to_string(i + 1) +
                            " (a script is plain text)");
  }
}

}  // namespace

Script ParseScript(std::string_view text, const std::string& file, const CommandRegistry& registry) {
  Script script{file, {}};
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // editors on some systems save a UTF-8 mark
  int number = 0;
  while (!text.empty() || number == 0) {
    ++number;
    size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    // The last row may lack a newline: find gives npos, the row is all that is left, and the text
    // becomes empty to end the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    try {
      RejectControlBytes(row);
      auto line = SplitLine(row, number);
      if (!line) continue;
      auto step = ParseLine(*line, registry);
      // The step is parsed first because this moves the line's words away.
      script.entries.push_back({std::move(*line), std::move(step)});
    } catch (const ScriptSyntaxError& e) {
      throw RunError(kExitUsage, "script " + file + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return script;
}

Script LoadScript(const std::string& path, const CommandRegistry& registry) {
  std::error_code error;
  // Opening a folder as a stream succeeds on some systems, so it is refused by name here. A path
  // that does not exist gives false and is reported by the open below.
  if (std::filesystem::is_directory(path, error)) throw RunError(kExitUsage, "script " + path + ": is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RunError(kExitUsage, "script " + path + ": cannot be read: " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw RunError(kExitUsage, "script " + path + ": cannot be read");
  return ParseScript(text.str(), path, registry);
}

}  // namespace velmo::platform::runner

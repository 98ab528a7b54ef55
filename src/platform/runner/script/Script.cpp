#include "platform/runner/script/Script.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/runner/RunError.h"

namespace velmo::platform::runner {
namespace {

std::unique_ptr<ScriptStep> ParseLine(const ScriptLine& line, const CommandRegistry& registry) {
  if (const CommandSpec* command = registry.Find(line.command)) {
    try {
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

}  // namespace

Script ParseScript(std::string_view text, const std::string& file, const CommandRegistry& registry) {
  Script script{file, {}};
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // editors on some systems save a UTF-8 mark
  int number = 0;
  while (!text.empty() || number == 0) {
    ++number;
    size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    auto line = SplitLine(row, number);
    if (!line) continue;
    try {
      auto step = ParseLine(*line, registry);
      script.entries.push_back({std::move(*line), std::move(step)});
    } catch (const ScriptSyntaxError& e) {
      throw RunError(kExitUsage, "script " + file + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return script;
}

Script LoadScript(const std::string& path, const CommandRegistry& registry) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RunError(kExitUsage, "script " + path + ": cannot be read: " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw RunError(kExitUsage, "script " + path + ": cannot be read");
  return ParseScript(text.str(), path, registry);
}

}  // namespace velmo::platform::runner

#pragma once
// A whole script, every line parsed before the run starts, so a bad line
// stops the run before its first frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runner/script/CommandRegistry.h"

namespace velmo::platform::runner {

struct ScriptEntry {
  ScriptLine line;
  std::unique_ptr<ScriptStep> step;
};

struct Script {
  std::string file;
  std::vector<ScriptEntry> entries;
};

// Throws RunError (kExitUsage) as "script FILE:LINE: <what is wrong>".
Script ParseScript(std::string_view text, const std::string& file, const CommandRegistry& registry);
// Reads the file, then parses it; an unreadable file is a RunError too.
Script LoadScript(const std::string& path, const CommandRegistry& registry);

}  // namespace velmo::platform::runner

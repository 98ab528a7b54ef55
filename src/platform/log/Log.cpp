/*
 * Passes a line to stderr if its level is high enough, then to the sinks in the order they were
 * added.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace velmo::platform {

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

Log::Log() = default;

void Log::Write(LogLevel level, std::string_view text) {
  // Counted even when the console level hides the line.
  if (level == LogLevel::Error) ++errors_;
  if (level >= consoleLevel_) {
    // A string_view need not end in a null, so each length goes along as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 static_cast<int>(text.size()), text.data());
  }
  // By index: a sink may add another.
  for (size_t i = 0; i < sinks_.size(); ++i) sinks_[i](level, text);
}

}  // namespace velmo::platform

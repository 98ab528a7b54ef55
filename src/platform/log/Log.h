#pragma once
// The engine log. Lines go to every sink (stderr by default for warnings and
// errors; the trace adds its own).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::platform {

enum class LogLevel { Debug, Info, Warning, Error };
std::string_view ToString(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log();
  void Write(LogLevel level, std::string_view text);
  void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }

  void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
  // Lowest level written to stderr; Warning by default.
  void SetConsoleLevel(LogLevel level) { consoleLevel_ = level; }
  size_t errorCount() const { return errors_; }

 private:
  std::vector<Sink> sinks_;
  LogLevel consoleLevel_ = LogLevel::Warning;
  size_t errors_ = 0;
};

}  // namespace velmo::platform

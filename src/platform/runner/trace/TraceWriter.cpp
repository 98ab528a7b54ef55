/*
 * Funnels telemetry, log lines and stored values into Write, which stamps each with the engine's
 * frame and time and appends it to the file. The subscriptions hold a pointer to this object, so
 * it must outlive them. Write notes errors in failed_ instead of throwing into the engine's
 * callbacks; Flush is where they surface.
 */
#include "platform/runner/trace/TraceWriter.h"

#include <cerrno>
#include <cstring>

#include "platform/app/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runner/RunError.h"
#include "platform/runner/trace/TraceFormat.h"

namespace velmo::platform::runner {

// Binary mode keeps '\n' as one byte on every platform, and "w" empties an existing file.
TraceWriter::TraceWriter(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {
  if (!file_) throw RunError(kExitUsage, "--trace " + path + ": cannot be written: " + std::strerror(errno));
}

// The file is non-null here, as the constructor throws otherwise. Errors from closing go
// unreported, so call Flush first to learn of them.
TraceWriter::~TraceWriter() { std::fclose(file_); }

void TraceWriter::Listen(Engine& engine, PrefsStore* prefs) {
  // Set before subscribing, so that records are stamped from the first one.
  engine_ = &engine;
  engine.telemetry().AddListener([this](std::string_view kind, std::string_view members) { Write(kind, members); });
  engine.log().AddSink([this](LogLevel level, std::string_view text) {
    if (level < LogLevel::Warning) return;
    Write("log", "\"level\":" + Telemetry::Quote(ToString(level)) + ",\"text\":" + Telemetry::Quote(text));
  });
  if (prefs) ListenToStore(*prefs);
  engine.AddHook(Engine::Hook::FrameEnd, [this] { std::fflush(file_); });
}

void TraceWriter::ListenToStore(PrefsStore& prefs) {
  prefs.SetWriteListener([this](std::string_view key, const PrefsValue& value) {
    Write("prefs", "\"key\":" + Telemetry::Quote(key) + ",\"value\":" + PrefsValueJson(value));
  });
}

void TraceWriter::Write(std::string_view kind, std::string_view members) {
  // Before Listen there is no clock, and lines are stamped frame 0, time 0.
  uint64_t frame = engine_ ? engine_->clock().frameCount() : 0;
  double time = engine_ ? engine_->clock().time() : 0;
  std::string line = TraceLine(frame, time, kind, members);
  // failed_ stays set, so one short write makes every later Flush throw.
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
}

void TraceWriter::Flush() {
  if (std::fflush(file_) != 0 || std::ferror(file_) || failed_)
    throw RunError(kExitRunFailed, "--trace " + path_ + ": could not be written in full");
}

}  // namespace velmo::platform::runner

#pragma once
// The --trace file: one JSON line per record the engine reports (telemetry,
// stored values, warning and error log lines), stamped with the frame and
// game time. Create it before the engine it listens to, so it outlives every
// record the engine's shutdown still writes.

#include <cstdio>
#include <string>
#include <string_view>

namespace velmo::platform {
class Engine;
class PrefsStore;
}  // namespace velmo::platform

namespace velmo::platform::runner {

class TraceWriter {
 public:
  // Throws RunError when the file cannot be opened for writing.
  explicit TraceWriter(const std::string& path);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Subscribes to the engine's telemetry and log, and to the store's writes
  // when there is a store. Writes the buffered lines out at the end of every frame.
  void Listen(Engine& engine, PrefsStore* prefs);
  // The store's writes from now on, for a store added after Listen: what the
  // store logs while it opens (a broken file set aside) is in the trace too.
  void ListenToStore(PrefsStore& prefs);

  void Write(std::string_view kind, std::string_view members);
  // Throws RunError when the lines could not be written (a full disk).
  void Flush();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  Engine* engine_ = nullptr;
  bool failed_ = false;
};

}  // namespace velmo::platform::runner

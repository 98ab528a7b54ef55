#pragma once
// The settings a killed run left, as the trace and the file each tell them:
// every value as the JSON text the trace writes for it, by key.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmo::scenario {

using Values = std::map<std::string, std::string>;

// The "prefs" records of a trace, grouped by frame; a torn last line is left out.
struct TraceWrites {
  struct Frame {
    uint64_t frame;
    Values writes;
  };
  std::vector<Frame> frames;     // in frame order, only frames that wrote
  uint64_t lastFrame = 0;        // the last frame with any whole record
  std::vector<uint64_t> runEnds; // the frames of the "run" records, one per run played
};
TraceWrites ReadTraceWrites(const std::string& tracePath);

// Every row of the store file, read straight from SQLite; "" in *error when sound.
// No file, or a file SQLite made before the table was written, holds no rows.
Values ReadStoreFile(const std::string& storePath, std::string* error);

// `before` with the trace's writes of every frame up to `frame` applied.
Values StateAfter(const Values& before, const TraceWrites& trace, uint64_t frame);

// "" when `stored` equals `before` with the trace's writes of every frame up
// to some frame in [from, to] applied (the latest such frame in *matched);
// otherwise the first difference from the latest such state. A `from` of -1
// admits `before` itself: nothing of the session reached the file.
std::string MatchesAFrame(const Values& before, const TraceWrites& trace, int64_t from, int64_t to,
                          const Values& stored, int64_t* matched);

}  // namespace velmo::scenario

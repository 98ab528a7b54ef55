/*
 * Rebuilds a session's settings from two sides, the JSON lines of its trace and the rows of its
 * SQLite file, in one form: JSON text by key, so that both compare as plain strings.
 * ReadTraceWrites groups the writes by frame, and StateAfter and MatchesAFrame replay those groups
 * over the state before the session. ReadStoreFile gives the other side of the comparison. The
 * replay stops at the first frame past its limit, so the groups must be in ascending frame order.
 */
#include "scenario/storecheck/StoredState.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/runner/trace/TraceFormat.h"

namespace velmo::scenario {

TraceWrites ReadTraceWrites(const std::string& tracePath) {
  TraceWrites out;
  std::ifstream in(tracePath, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // no newline: the kill tore it
    const auto record = nlohmann::json::parse(line, nullptr, false);
    // Parsing is set not to throw, so a damaged line ends the reading here and what came before it
    // is kept.
    if (record.is_discarded()) break;
    const uint64_t frame = record.at("frame").get<uint64_t>();
    out.lastFrame = std::max(out.lastFrame, frame);
    if (record.at("kind") == "run") out.runEnds.push_back(frame);
    if (record.at("kind") != "prefs") continue;
    // The value as written: the last member, up to the closing brace.
    const size_t at = line.rfind("\"value\":");
    // The marker is 8 characters long and the closing brace is one more, hence 9. For a line
    // ending in "value":13} the rest from the marker is 11 long, and 11 - 9 leaves the two
    // characters 13.
    const std::string raw = line.substr(at + 8, line.size() - at - 9);
    if (out.frames.empty() || out.frames.back().frame != frame) out.frames.push_back({frame, {}});
    // A key written twice in one frame keeps its later value.
    out.frames.back().writes[record.at("key").get<std::string>()] = raw;
  }
  return out;
}

namespace {

// A store killed after SQLite made its file and before the table was written
// holds nothing at all: a sound, empty store, which the next session fills in.
bool IsEmptyDatabase(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  // Stays false when the query fails, so an unreadable file is not taken for an empty one.
  bool empty = false;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    empty = sqlite3_column_int(st, 0) == 0;
  sqlite3_finalize(st);
  return empty;
}

}  // namespace

// The caller passes *error in empty: it is set only on failure, and its emptiness is tested
// further down.
Values ReadStoreFile(const std::string& storePath, std::string* error) {
  Values values;
  // Killed before the store made its file: nothing reached the disk.
  if (!std::filesystem::exists(storePath)) return values;
  sqlite3* db = nullptr;
  // Read-only, so looking at the store cannot create or alter its tables.
  if (sqlite3_open_v2(storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    *error = "cannot open: " + std::string(db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite usually hands back a handle even when opening fails, and it must be closed; closing
    // null does nothing.
    sqlite3_close(db);
    return values;
  }
  sqlite3_stmt* st = nullptr;
  std::string verdict;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  // An empty verdict means the check itself could not run, so SQLite's own message stands in. The
  // rows are still read after a failed check.
  if (verdict != "ok") *error = "integrity check: " + (verdict.empty() ? sqlite3_errmsg(db) : verdict);
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const int type = sqlite3_column_int(st, 1);
      platform::PrefsValue v;
      // The value is narrowed to the type it had as a setting before it is turned into text.
      // SQLite keeps reals as doubles, and printing one unnarrowed could give other digits than
      // the trace has.
      if (type == 0) v = static_cast<int32_t>(sqlite3_column_int64(st, 2));
      else if (type == 1) v = static_cast<float>(sqlite3_column_double(st, 2));
      else v = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
      values[key] = platform::runner::PrefsValueJson(v);
    }
  } else if (error->empty() && !IsEmptyDatabase(db)) {
    *error = "cannot read values: " + std::string(sqlite3_errmsg(db));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return values;
}

// With writes in frames 3, 7 and 9, asking for frame 8 applies 3 and 7. Keys the trace never wrote
// keep their earlier values.
Values StateAfter(const Values& before, const TraceWrites& trace, uint64_t frame) {
  Values state = before;
  for (const auto& f : trace.frames) {
    if (f.frame > frame) break;
    for (const auto& [key, value] : f.writes) state[key] = value;
  }
  return state;
}

namespace {

// Checks the wanted keys first, in key order, and only then looks for keys that should not be
// there.
std::string FirstDifference(const Values& want, const Values& got) {
  for (const auto& [key, value] : want) {
    const auto it = got.find(key);
    if (it == got.end()) return key + " should be " + value + " but is absent";
    if (it->second != value) return key + " should be " + value + " but is " + it->second;
  }
  for (const auto& [key, value] : got)
    if (!want.count(key)) return key + " is " + value + " but was never written";
  return "";
}

}  // namespace

std::string MatchesAFrame(const Values& before, const TraceWrites& trace, int64_t from, int64_t to,
                          const Values& stored, int64_t* matched) {
  Values state = before;
  // Shared by applyUpTo and the loop below, so each frame is applied once, in a single pass.
  size_t next = 0;
  const auto applyUpTo = [&](int64_t frame) {
    for (; next < trace.frames.size() && static_cast<int64_t>(trace.frames[next].frame) <= frame; ++next)
      for (const auto& [key, value] : trace.frames[next].writes) state[key] = value;
  };
  // A from of -1 applies nothing, as frame numbers start at 0.
  applyUpTo(from);
  std::string nearest = FirstDifference(state, stored);
  bool found = nearest.empty();
  *matched = from;
  // The loop goes on after a match because the latest one is wanted. With writes in frames 3, 7
  // and 9 and a range of 3 to 8, the states after 3 and after 7 are compared.
  while (next < trace.frames.size() && static_cast<int64_t>(trace.frames[next].frame) <= to) {
    const auto frame = static_cast<int64_t>(trace.frames[next].frame);
    applyUpTo(frame);
    nearest = FirstDifference(state, stored);
    if (nearest.empty()) {
      found = true;
      *matched = frame;
    }
  }
  // Kept apart from nearest, which a later frame that differs fills again after an earlier one
  // matched.
  if (found) return "";
  return "the store holds no frame from " + std::to_string(from) + " to " + std::to_string(to) +
         " (at the latest: " + nearest + ")";
}

}  // namespace velmo::scenario

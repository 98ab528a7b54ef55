#pragma once
// One SQLite connection to a settings file: a single table of key, type code
// and value. Opening checks that the file is a sound database of that shape;
// after that only Commit and Checkpoint run, on the writer thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PrefsChanges.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velmo::platform {

class PrefsDatabase {
 public:
  struct Row {
    std::string key;
    PrefsValue value;
  };
  struct Loaded {
    std::vector<Row> rows;
    // Rows whose type code and stored value disagree; left in the file untouched.
    std::vector<std::string> skippedKeys;
  };

  // Opens or creates the file. On failure returns null and puts the reason in *why.
  static std::unique_ptr<PrefsDatabase> Open(const std::string& path, std::string* why);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Every row; on a read failure returns false with the reason in *why.
  bool Load(Loaded* out, std::string* why);
  // Applies every change in one transaction; all or nothing. Returns "" or the reason.
  std::string Commit(const PrefsChanges& changes);
  // Moves the log into the main file with full syncs and empties the log.
  std::string Checkpoint();

 private:
  explicit PrefsDatabase(sqlite3* db) : db_(db) {}
  std::string Exec(const char* sql);
  std::string Prepare();
  std::string CheckShape();
  std::string Apply(const PrefsChanges& changes);
  std::string Error(const char* what) const;

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
};

}  // namespace velmo::platform

#pragma once
// One SQLite connection to a settings file: a single table of key, type code
// and value. Opening checks that the file is a sound database of that shape and
// sorts what can go wrong into faults the store treats differently; after that
// only Commit and Checkpoint run, on the writer thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/app/PlatformTraits.h"
#include "platform/prefs/PrefsChanges.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velmo::platform {

// Why a settings file could not be opened for writing.
enum class PrefsFault {
  None,
  Broken,      // SQLite calls it corrupt or not a database, or its integrity check fails
  Busy,        // another connection holds a lock on it
  Foreign,     // a sound database holding something the game never puts there
  Unwritable,  // anything else: a full disk, a read-only file or folder, missing permissions
};

// How a commit reaches the file.
enum class PrefsJournal {
  // Into a write-ahead log beside the file (WAL), moved into the file at a
  // checkpoint: a commit does not wait for the disk's syncs, and other
  // processes may read the file meanwhile.
  Log,
  // Into the file itself, behind a rollback journal whose header is cleared as
  // each commit ends (the journal file stays, so it is not made again for
  // every commit), on one connection that keeps its lock: for files that are
  // copied out whole between frames, so that a copy holds every commit before
  // it with no log beside it that might have been copied at another moment.
  FileAlone,
};

// The journal that suits this platform's files.
inline PrefsJournal PlatformPrefsJournal() {
  return PlatformCopiesFilesOutWhole() ? PrefsJournal::FileAlone : PrefsJournal::Log;
}

struct PrefsOpenResult {
  PrefsFault fault = PrefsFault::None;
  std::string why;
};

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

  // Opens or creates the file for writing and loads its rows. On a fault returns
  // null with the fault in *result; a Foreign file's rows are still loaded when
  // its settings table has the game's shape. Waits up to busyMs for another
  // connection's lock.
  static std::unique_ptr<PrefsDatabase> Open(const std::string& path, int busyMs, Loaded* loaded,
                                             PrefsOpenResult* result,
                                             PrefsJournal journal = PlatformPrefsJournal());
  // Reads the rows of a file that cannot be written, changing nothing on disk.
  // Falls back to the main file alone when its log cannot be read; fileAlone
  // goes there at once, never opening the files beside it.
  static PrefsOpenResult ReadOnly(const std::string& path, bool fileAlone, Loaded* loaded);

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Applies every change in one transaction; all or nothing. Returns "" or the reason.
  std::string Commit(const PrefsChanges& changes);
  // Whether the last failed Commit failed because another connection held a lock.
  bool lastFailureWasBusy() const { return lastBusy_; }
  // Moves the log into the main file with full syncs and empties the log
  // (with no log, syncs the file).
  std::string Checkpoint();
  // How long a statement waits for another connection's lock before it fails.
  void SetBusyTimeout(int ms);

 private:
  explicit PrefsDatabase(sqlite3* db) : db_(db) {}
  std::string Exec(const char* sql);
  // Steps a prepared statement that returns no rows; an error is named by `what`.
  std::string Run(sqlite3_stmt* st, const char* what);
  PrefsOpenResult Fault(const std::string& what) const;
  // Checks the file; *loadable says whether its settings table has the game's shape.
  PrefsOpenResult Inspect(bool canCreate, bool* loadable);
  // Load, with a failure put in *result.
  bool LoadInto(Loaded* out, PrefsOpenResult* result);
  std::string Prepare();
  std::string Load(Loaded* out);
  std::string Apply(const PrefsChanges& changes);
  std::string Error(const std::string& what) const;

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  bool lastBusy_ = false;
};

}  // namespace velmo::platform

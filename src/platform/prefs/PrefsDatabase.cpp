#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "platform/prefs/SqliteHeap.h"

namespace velmo::platform {
namespace {

// Type codes in the `type` column; the order of PrefsValue's alternatives.
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kText = 2;

// SQLite keeps no NaN in a REAL column (it becomes NULL, which the table
// refuses), so a NaN float is stored as this text under the float type code.
constexpr const char* kNaN = "NaN";

constexpr const char* kCreate =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)";
// What the game's own schema consists of; anything else in a file was put there by someone else.
constexpr const char* kOwnIndex = "sqlite_autoindex_prefs_1";

std::string Text(sqlite3_stmt* st, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// Reads one column as the value its type code names, or nullopt if the stored
// value does not have that storage class.
std::optional<PrefsValue> ReadValue(sqlite3_stmt* row) {
  const int type = sqlite3_column_int(row, 1);
  const int storage = sqlite3_column_type(row, 2);
  if (type == kInt && storage == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, 2);
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return PrefsValue(static_cast<int32_t>(v));
  }
  if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER))
    return PrefsValue(static_cast<float>(sqlite3_column_double(row, 2)));
  if (type == kFloat && storage == SQLITE_TEXT && Text(row, 2) == kNaN)
    return PrefsValue(std::numeric_limits<float>::quiet_NaN());
  if (type == kText && storage == SQLITE_TEXT) return PrefsValue(Text(row, 2));
  return std::nullopt;
}

PrefsFault FaultOf(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return PrefsFault::Broken;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return PrefsFault::Busy;
    default: return PrefsFault::Unwritable;
  }
}

// A URI naming the file alone, for SQLite to read without its log or locks.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& path, int busyMs, Loaded* loaded,
                                                   PrefsOpenResult* result, PrefsJournal journal) {
  // SQLite took its recycling heap before main; asking links the heap into every program with a store.
  static_cast<void>(SqliteHeapInstalled());
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
  if (rc != SQLITE_OK) {
    *result = {FaultOf(rc), db->Error("open")};
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, busyMs);
  // SQLite quietly opens a file it may not write for reading only.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    *result = {PrefsFault::Unwritable, "the file cannot be written"};
    return nullptr;
  }
  // The checks only read, so a file found broken is set aside byte for byte as it was.
  bool loadable = false;
  *result = db->Inspect(true, &loadable);
  if (result->fault == PrefsFault::Foreign && loadable) db->LoadInto(loaded, result);
  if (result->fault != PrefsFault::None) return nullptr;

  // A file alone has one connection, which takes its lock at the next read and keeps it.
  if (journal == PrefsJournal::FileAlone) {
    if (std::string e = db->Exec("PRAGMA locking_mode=EXCLUSIVE"); !e.empty()) {
      *result = {FaultOf(sqlite3_extended_errcode(raw)), e};
      return nullptr;
    }
  }
  const std::string wanted = journal == PrefsJournal::Log ? "wal" : "persist";
  sqlite3_stmt* st = nullptr;
  std::string mode;
  if (sqlite3_prepare_v2(raw, ("PRAGMA journal_mode=" + wanted).c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    mode = Text(st, 0);
  sqlite3_finalize(st);
  if (mode != wanted) {
    const std::string what = "switch to journal mode " + wanted;
    *result = mode.empty() ? db->Fault(what) : PrefsOpenResult{PrefsFault::Unwritable, "cannot " + what};
    return nullptr;
  }
  if (std::string e = db->Exec("PRAGMA synchronous=NORMAL"); !e.empty()) {
    *result = {FaultOf(sqlite3_extended_errcode(raw)), e};
    return nullptr;
  }
  if (loadable && !db->LoadInto(loaded, result)) return nullptr;
  if (std::string e = db->Prepare(); !e.empty()) {
    *result = {FaultOf(sqlite3_extended_errcode(raw)), e};
    return nullptr;
  }
  return db;
}

PrefsOpenResult PrefsDatabase::ReadOnly(const std::string& path, bool fileAlone, Loaded* loaded) {
  PrefsOpenResult result;
  for (const bool alone : {fileAlone, true}) {
    *loaded = {};
    sqlite3* raw = nullptr;
    const std::string name = alone ? ImmutableUri(path) : path;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
    if (rc != SQLITE_OK) {
      result = {FaultOf(rc), db->Error("open")};
    } else {
      sqlite3_extended_result_codes(raw, 1);
      bool loadable = false;
      result = db->Inspect(false, &loadable);
      if (loadable && result.fault != PrefsFault::Broken) db->LoadInto(loaded, &result);
    }
    // A log or lock that cannot be read still leaves the main file to read.
    if (result.fault != PrefsFault::Unwritable) return result;
  }
  return result;
}

PrefsDatabase::~PrefsDatabase() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(begin_);
  sqlite3_finalize(commit_);
  sqlite3_close_v2(db_);
}

std::string PrefsDatabase::Error(const std::string& what) const {
  return what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

PrefsOpenResult PrefsDatabase::Fault(const std::string& what) const {
  return {db_ ? FaultOf(sqlite3_extended_errcode(db_)) : PrefsFault::Unwritable, Error(what)};
}

std::string PrefsDatabase::Exec(const char* sql) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return "";
  std::string e = std::string(sql) + ": " + (msg ? msg : sqlite3_errmsg(db_));
  sqlite3_free(msg);
  return e;
}

// The file must pass SQLite's own check and hold our one table with its three
// columns, or nothing at all (a new or empty file, which gets the table when
// canCreate). Whatever else it holds is named, never dropped.
PrefsOpenResult PrefsDatabase::Inspect(bool canCreate, bool* loadable) {
  *loadable = false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) return Fault("integrity check");
  std::string verdict;
  int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) verdict = Text(st, 0);
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return Fault("integrity check");
  if (verdict != "ok") return {PrefsFault::Broken, "integrity check failed: " + verdict};

  if (sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_schema ORDER BY rowid", -1, &st, nullptr) != SQLITE_OK)
    return Fault("read schema");
  bool hasTable = false, empty = true;
  std::string foreign;
  const auto name = [&](const std::string& what) { foreign += (foreign.empty() ? "" : ", ") + what; };
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    empty = false;
    const std::string type = Text(st, 0), object = Text(st, 1);
    if (type == "table" && object == "prefs")
      hasTable = true;
    else if (!(type == "index" && object == kOwnIndex))
      name(type + " " + object);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return Fault("read schema");
  if (empty) {
    if (!canCreate) return {};
    if (std::string e = Exec(kCreate); !e.empty()) return {FaultOf(sqlite3_extended_errcode(db_)), e};
    *loadable = true;
    return {};
  }

  if (hasTable) {
    if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &st, nullptr) !=
        SQLITE_OK)
      return Fault("read schema");
    std::string columns;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) columns += (columns.empty() ? "" : ", ") + Text(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fault("read schema");
    if (columns != "key, type, value")
      name("table prefs with columns " + columns);
    else
      *loadable = true;
  }
  if (!foreign.empty()) return {PrefsFault::Foreign, "it holds " + foreign};
  return {};
}

std::string PrefsDatabase::Prepare() {
  const char* upsert =
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
    return Error("prepare write");
  if (sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) != SQLITE_OK)
    return Error("prepare delete");
  // Made once, as the writes are: parsing them for every commit costs a dozen allocations each time.
  if (sqlite3_prepare_v3(db_, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin_, nullptr) != SQLITE_OK)
    return Error("prepare begin");
  if (sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr) != SQLITE_OK)
    return Error("prepare commit");
  return "";
}

std::string PrefsDatabase::Run(sqlite3_stmt* st, const char* what) {
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE ? "" : Error(what);
}

bool PrefsDatabase::LoadInto(Loaded* out, PrefsOpenResult* result) {
  if (std::string e = Load(out); !e.empty()) {
    *result = {FaultOf(sqlite3_extended_errcode(db_)), e};
    return false;
  }
  return true;
}

std::string PrefsDatabase::Load(Loaded* out) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
    return Error("read values");
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (auto value = ReadValue(st))
      out->rows.push_back({Text(st, 0), std::move(*value)});
    else
      out->skippedKeys.push_back(Text(st, 0));
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? "" : Error("read values");
}

std::string PrefsDatabase::Apply(const PrefsChanges& changes) {
  for (const auto& [key, change] : changes) {
    sqlite3_stmt* st = change ? upsert_ : erase_;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (change) {
      sqlite3_bind_int(st, 2, static_cast<int>(change->index()));
      std::visit(
          [st](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) sqlite3_bind_int(st, 3, v);
            else if constexpr (std::is_same_v<T, float>) {
              if (std::isnan(v)) sqlite3_bind_text(st, 3, kNaN, -1, SQLITE_STATIC);
              else sqlite3_bind_double(st, 3, static_cast<double>(v));
            }
            else sqlite3_bind_text(st, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
          },
          *change);
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) return Error(change ? "write" : "delete");
  }
  return "";
}

std::string PrefsDatabase::Commit(const PrefsChanges& changes) {
  static_assert(kInt == 0 && kFloat == 1 && kText == 2, "type codes follow PrefsValue's alternatives");
  std::string e = Run(begin_, "BEGIN IMMEDIATE");
  if (e.empty()) e = Apply(changes);
  if (e.empty()) e = Run(commit_, "COMMIT");
  lastBusy_ = !e.empty() && FaultOf(sqlite3_extended_errcode(db_)) == PrefsFault::Busy;
  if (!e.empty() && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  return e;
}

void PrefsDatabase::SetBusyTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }

std::string PrefsDatabase::Checkpoint() {
  std::string e = Exec("PRAGMA synchronous=FULL");
  if (e.empty()) e = Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  std::string back = Exec("PRAGMA synchronous=NORMAL");
  return e.empty() ? back : e;
}

}  // namespace velmo::platform

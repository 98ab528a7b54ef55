#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <type_traits>

namespace velmo::platform {
namespace {

// Type codes in the `type` column; the order of PrefsValue's alternatives.
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kText = 2;

constexpr const char* kCreate =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)";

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
  if (type == kText && storage == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    return PrefsValue(std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2))));
  }
  return std::nullopt;
}

// Looks at the file before SQLite does: given a file that is not one of its
// databases, SQLite may delete the "-wal" beside it while finding that out.
// "" for a missing or empty file (a new store) or a database header.
std::string CheckHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  char header[100];
  in.read(header, sizeof header);
  const auto got = in.gcount();
  if (got == 0) return "";
  if (got < static_cast<std::streamsize>(sizeof header)) return "file is too short to be a database";
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return "file is not a database";
  return "";
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& path, std::string* why) {
  if (std::string e = CheckHeader(path); !e.empty()) {
    *why = e;
    return nullptr;
  }
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
  if (rc != SQLITE_OK) {
    *why = db->Error("open");
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  // Another process holding the file for a moment is not a broken file.
  sqlite3_busy_timeout(raw, 2000);
  // The checks only read, so a file found broken is set aside byte for byte as it was.
  if (std::string e = db->CheckShape(); !e.empty()) {
    *why = e;
    return nullptr;
  }
  for (const char* step : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
    if (std::string e = db->Exec(step); !e.empty()) {
      *why = e;
      return nullptr;
    }
  }
  if (std::string e = db->Prepare(); !e.empty()) {
    *why = e;
    return nullptr;
  }
  return db;
}

PrefsDatabase::~PrefsDatabase() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  sqlite3_close_v2(db_);
}

std::string PrefsDatabase::Error(const char* what) const {
  return std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

std::string PrefsDatabase::Exec(const char* sql) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return "";
  std::string e = std::string(sql) + ": " + (msg ? msg : sqlite3_errmsg(db_));
  sqlite3_free(msg);
  return e;
}

// The file must pass SQLite's own check and hold our one table with its three
// columns (or nothing at all: a new or empty file).
std::string PrefsDatabase::CheckShape() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) return Error("integrity check");
  std::string verdict;
  int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return Error("integrity check");
  if (verdict != "ok") return "integrity check failed: " + verdict;

  if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type='table'", -1, &st, nullptr) != SQLITE_OK)
    return Error("read schema");
  std::vector<std::string> tables;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return Error("read schema");
  if (tables.empty()) return Exec(kCreate);
  if (tables != std::vector<std::string>{"prefs"}) return "wrong schema: expected only the table prefs";

  if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &st, nullptr) != SQLITE_OK)
    return Error("read schema");
  std::vector<std::string> columns;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return Error("read schema");
  if (columns != std::vector<std::string>{"key", "type", "value"}) return "wrong schema: prefs needs columns key, type, value";
  return "";
}

std::string PrefsDatabase::Prepare() {
  const char* upsert =
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
    return Error("prepare write");
  if (sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) != SQLITE_OK)
    return Error("prepare delete");
  return "";
}

bool PrefsDatabase::Load(Loaded* out, std::string* why) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
    *why = Error("read values");
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string k = key ? std::string(key, static_cast<size_t>(sqlite3_column_bytes(st, 0))) : std::string();
    if (auto value = ReadValue(st))
      out->rows.push_back({std::move(k), std::move(*value)});
    else
      out->skippedKeys.push_back(std::move(k));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    *why = Error("read values");
    return false;
  }
  return true;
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
            else if constexpr (std::is_same_v<T, float>) sqlite3_bind_double(st, 3, static_cast<double>(v));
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
  if (std::string e = Exec("BEGIN IMMEDIATE"); !e.empty()) return e;
  std::string e = Apply(changes);
  if (e.empty()) e = Exec("COMMIT");
  if (!e.empty() && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  return e;
}

std::string PrefsDatabase::Checkpoint() {
  std::string e = Exec("PRAGMA synchronous=FULL");
  if (e.empty()) e = Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  std::string back = Exec("PRAGMA synchronous=NORMAL");
  return e.empty() ? back : e;
}

}  // namespace velmo::platform

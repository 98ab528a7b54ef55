#pragma once
// How a settings file is opened, and what each kind of trouble gets:
//   - corrupt or not a database (SQLite says so, its integrity check fails, or
//     it is a regular file of garbage): set aside, the store starts empty;
//   - not a regular file at all, or a copy of the game already on it: refused;
//   - locked by another process: waited for, then refused;
//   - holding something the game never puts there (a trigger, a view, another
//     table): its values are read, nothing in it is touched, the store is read-only;
//   - unwritable (full disk, read-only file or folder, missing permissions): its
//     values are read where they can be, the store is read-only.
// Nothing else is ever renamed, and a read-only store never writes.

#include <memory>
#include <string>

#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsLock.h"

namespace velmo::platform {

class Log;

struct OpenedPrefs {
  std::unique_ptr<PrefsDatabase> db;  // null: the store is read-only
  PrefsDatabase::Loaded loaded;
  PrefsLock lock;
  std::string setAside;     // where a broken file went, or ""
  std::string readOnlyWhy;  // why the store cannot write, or ""
};

// Throws PrefsRefused (PrefsStore.h) for the refusals above, std::runtime_error
// when the folder cannot be made.
OpenedPrefs OpenPrefs(const std::string& path, Log& log);

}  // namespace velmo::platform

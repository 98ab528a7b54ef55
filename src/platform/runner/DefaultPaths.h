#pragma once
// Where the settings store lives when --prefs is not given.

#include <functional>
#include <string>

namespace velmo::platform::runner {

using EnvLookup = std::function<const char*(const char* name)>;

// $XDG_DATA_HOME/velmo/prefs.db, else $HOME/.local/share/velmo/prefs.db. A
// relative XDG_DATA_HOME is ignored, as the XDG rules ask. Throws RunError
// when neither gives a folder.
std::string DefaultPrefsPath(const EnvLookup& env);

}  // namespace velmo::platform::runner

/*
 * Builds the default path of the settings store from the environment, passed in as a lookup
 * function.
 */
#include "platform/runner/DefaultPaths.h"

#include "platform/runner/RunError.h"

namespace velmo::platform::runner {

std::string DefaultPrefsPath(const EnvLookup& env) {
  const char* data = env("XDG_DATA_HOME");
  // An unset, empty or relative value falls through to HOME.
  if (data && data[0] == '/') return std::string(data) + "/velmo/prefs.db";
  const char* home = env("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/velmo/prefs.db";
  throw RunError(kExitUsage, "neither XDG_DATA_HOME nor HOME is set: give the settings store with --prefs FILE");
}

}  // namespace velmo::platform::runner

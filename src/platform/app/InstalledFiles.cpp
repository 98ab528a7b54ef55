/*
 * Finds the installed files by walking up from the running binary's folder until an ancestor holds
 * them.
 */
#include "platform/app/InstalledFiles.h"

#include <stdexcept>
#include <string>

namespace velmo::platform {
namespace fs = std::filesystem;

fs::path FindInstalledFiles(const fs::path& executable) {
  for (fs::path folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    fs::path candidate = folder / VELMO_INSTALLED_FILES;
    // The error code overload makes a folder that cannot be examined count as absent, so the walk
    // goes on.
    std::error_code ignored;
    if (fs::is_directory(candidate, ignored)) return candidate;
    // The root is its own parent, so without this the loop would never end.
    if (folder == folder.root_path()) break;
  }
  throw std::runtime_error("the game's files (" VELMO_INSTALLED_FILES ") are in no folder above " +
                           executable.string() + ": is the game installed in full?");
}

fs::path InstalledFile(std::string_view relative) {
  // If this throws, the static stays unset and the next call searches again.
  static const fs::path folder = [] {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error("the running binary cannot be found: " + error.message());
    return FindInstalledFiles(self);
  }();
  return folder / relative;
}

}  // namespace velmo::platform

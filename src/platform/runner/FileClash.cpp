/*
 * Stops a run whose output or script path is also the settings store or one of the files beside
 * it.
 */
#include "platform/runner/FileClash.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/runner/RunError.h"

namespace velmo::platform::runner {

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  // Device and inode together identify a file, so hard links and symbolic links to it are caught
  // too.
  if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ea, eb;
  // At least one file is not there yet. weakly_canonical resolves the part of the path that exists
  // and tidies the rest, so ./a.db and a.db compare equal before either is made.
  const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a), ea);
  const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b), eb);
  return !ea && !eb && ca == cb;
}

void CheckNoFileClash(const RunOptions& options, const std::string& prefsPath) {
  const std::pair<const char*, const std::string*> files[] = {
      {"--trace", &options.tracePath},
      {"--script", &options.scriptPath},
      {"--record", &options.recordPath},
  };
  for (const auto& [flag, path] : files) {
    // An empty path means the flag was not given.
    if (path->empty()) continue;
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
      if (!SameFile(*path, prefsPath + suffix)) continue;
      // The empty suffix is the store itself; the others name a file that belongs to it.
      const std::string what = *suffix ? "a file of the settings store " + prefsPath : "the settings store";
      throw RunError(kExitUsage,
                     std::string(flag) + " " + *path + " names " + what + " (--prefs); give them different files");
    }
  }
}

}  // namespace velmo::platform::runner

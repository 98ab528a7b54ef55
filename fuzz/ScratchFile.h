#pragma once
// A settings path in a folder of the fuzzer's own, emptied before every input.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace velmo::fuzz {

// In memory where the system offers it: a store syncs in full, and a disk's
// syncs would make every input slow.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    const bool shm = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0;
    auto d = (shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
             ("velmo-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Removes everything in the scratch folder and returns the settings path in it.
inline std::string FreshStorePath() {
  for (const auto& e : std::filesystem::directory_iterator(ScratchFolder())) std::filesystem::remove_all(e.path());
  return (ScratchFolder() / "prefs.db").string();
}

}  // namespace velmo::fuzz

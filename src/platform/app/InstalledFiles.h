#pragma once
// Where the files installed with the game are (the Java jars, the font links):
// the folder share/velmo next to the binary's bin/, found from where the
// running binary is, so an installed tree works wherever it was installed or
// moved to. The build tree has the same folder at its top, which binaries deep
// inside it (the tests, the benchmarks) find by the same walk up.

#include <filesystem>
#include <string_view>

namespace velmo::platform {

// The files folder of the binary at `executable`: share/velmo in the nearest of
// its ancestor folders that has one. Throws std::runtime_error naming the
// binary when none has.
std::filesystem::path FindInstalledFiles(const std::filesystem::path& executable);

// One file of the running binary's files folder, found once per process.
// Throws std::runtime_error when the folder cannot be found.
std::filesystem::path InstalledFile(std::string_view relative);

}  // namespace velmo::platform

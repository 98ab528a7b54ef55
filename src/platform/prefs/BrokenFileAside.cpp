/*
 * Renames a database file and its companions to one unused base name, so that they still belong
 * together under the new name. File types are checked first, then a free name is picked, then the
 * main file moves, followed by whichever companions exist.
 */
#include "platform/prefs/BrokenFileAside.h"

#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace velmo::platform {
namespace {

namespace fs = std::filesystem;

// SQLite's files beside a database: its write-ahead log and that log's index,
// or its rollback journal.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// A database's file, then the companions' names.
std::vector<std::string> FilesOf(const std::string& base) {
  std::vector<std::string> files{base};
  for (const char* companion : kCompanions) files.push_back(base + companion);
  return files;
}

std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// A leftover companion alone makes a name taken, since a rename onto it would replace it.
bool Taken(const std::string& base) {
  std::error_code ec;
  for (const std::string& name : FilesOf(base))
    if (fs::exists(name, ec)) return true;
  return false;
}

}  // namespace

std::string SetBrokenFileAside(const std::string& path) {
  // Checks the whole set before the first rename, so a refusal leaves everything where it was.
  // symlink_status does not follow links, so a symbolic link is refused too; a missing file
  // passes.
  for (const std::string& name : FilesOf(path)) {
    std::error_code ec;
    const auto status = fs::symlink_status(name, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
      throw std::runtime_error("cannot move " + name + " aside: it is not a regular file");
  }
  const std::string stem = path + ".broken-" + LocalStamp();
  std::string aside = stem;
  for (int n = 2; Taken(aside); ++n) aside = stem + "-" + std::to_string(n);

  std::error_code ec;
  // The main file goes first: if this fails, its companions are still beside it.
  fs::rename(path, aside, ec);
  if (ec) throw std::runtime_error("cannot move broken settings file " + path + " to " + aside + ": " + ec.message());
  for (const char* companion : kCompanions) {
    if (!fs::exists(path + companion, ec)) continue;
    fs::rename(path + companion, aside + companion, ec);
    if (ec)
      throw std::runtime_error("cannot move " + path + companion + " to " + aside + companion + ": " + ec.message());
  }
  return aside;
}

}  // namespace velmo::platform

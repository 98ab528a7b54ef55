#include "platform/prefs/BrokenFileAside.h"

#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace velmo::platform {
namespace {

namespace fs = std::filesystem;

std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

bool Taken(const std::string& base) {
  std::error_code ec;
  return fs::exists(base, ec) || fs::exists(base + "-wal", ec) || fs::exists(base + "-shm", ec);
}

}  // namespace

std::string SetBrokenFileAside(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ec;
    const auto status = fs::symlink_status(path + suffix, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
      throw std::runtime_error("cannot move " + path + suffix + " aside: it is not a regular file");
  }
  const std::string stem = path + ".broken-" + LocalStamp();
  std::string aside = stem;
  for (int n = 2; Taken(aside); ++n) aside = stem + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) throw std::runtime_error("cannot move broken settings file " + path + " to " + aside + ": " + ec.message());
  for (const char* companion : {"-wal", "-shm"}) {
    if (!fs::exists(path + companion, ec)) continue;
    fs::rename(path + companion, aside + companion, ec);
    if (ec)
      throw std::runtime_error("cannot move " + path + companion + " to " + aside + companion + ": " + ec.message());
  }
  return aside;
}

}  // namespace velmo::platform

#include "platform/prefs/PrefsFileKind.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

namespace velmo::platform {

std::string NotARegularFile(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "";
  // A link to a regular file is followed, as SQLite follows it; a link to anything else is judged by its target.
  if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0) return "a symbolic link to nothing";
  switch (st.st_mode & S_IFMT) {
    case S_IFREG: return "";
    case S_IFDIR: return "a directory";
    case S_IFIFO: return "a FIFO";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    default: return "not a regular file";
  }
}

std::string HeaderProblem(const std::string& path) {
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

}  // namespace velmo::platform

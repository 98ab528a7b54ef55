#pragma once
// What sits at a settings path before SQLite is let near it: nothing, a
// regular file (and whether its first bytes can be a database), or something
// that is not a file at all and must never be opened, renamed or replaced.

#include <string>

namespace velmo::platform {

// "" for a regular file or nothing at all; otherwise what is there
// ("a directory", "a FIFO", "a character device", ...). Does not open it.
std::string NotARegularFile(const std::string& path);

// Looks at a regular file's first bytes: given a file that is not one of its
// databases, SQLite may delete the "-wal" beside it while finding that out.
// "" for a missing or empty file (a new store) or a database header.
std::string HeaderProblem(const std::string& path);

}  // namespace velmo::platform

#pragma once
// A whole file as bytes, read or written in one call.

#include <string>

namespace velmo::test {

// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Replaces the file's contents with bytes.
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace velmo::test

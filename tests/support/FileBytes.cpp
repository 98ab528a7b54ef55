/*
 * Moves whole files to and from strings through binary streams; a file that cannot be opened reads
 * as empty.
 */
#include "support/FileBytes.h"

#include <fstream>
#include <iterator>

namespace velmo::test {

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace velmo::test

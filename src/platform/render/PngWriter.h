#pragma once
// PNG files from RGBA pixels, top row first.

#include <cstdint>
#include <string>
#include <vector>

namespace velmo::platform {

// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace velmo::platform

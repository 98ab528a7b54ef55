/*
 * Checks that the buffer holds exactly width * height * 4 bytes, then hands it to stb_image_write,
 * whose implementation is compiled into this source, as four-channel rows with no padding between
 * them.
 */
#include "platform/render/PngWriter.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace velmo::platform {

void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    throw std::runtime_error("cannot write " + path + ": the picture's size does not match its pixels");
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
    throw std::runtime_error("cannot write screenshot " + path);
}

}  // namespace velmo::platform

#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace velmo::platform {
namespace {
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, Color fill) : width_(width), height_(height), id_(NextTextureId()) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("texture size must be positive, got " + std::to_string(width) + "x" +
                                std::to_string(height));
  pixels_.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(x, y, fill);
  version_ = 0;
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

}  // namespace velmo::platform

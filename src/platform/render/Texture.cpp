/*
 * Stores pixels as bytes and delays a painter's work until the pixels are needed. Both pixels()
 * and SetPixel go through PaintNow, which fills and paints once and then does nothing. A SetPixel
 * inside the bounds raises version_, while Fill sets it back to zero.
 */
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
// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, Color fill) : width_(width), height_(height), id_(NextTextureId()) {
  CheckSize();
  Fill(fill);
}

Texture::Texture(int width, int height, Painter painter, Color fill)
    : width_(width), height_(height), id_(NextTextureId()), painter_(std::move(painter)), fill_(fill) {
  CheckSize();
}

void Texture::CheckSize() const {
  if (width_ <= 0 || height_ <= 0)
    throw std::invalid_argument("texture size must be positive, got " + std::to_string(width_) + "x" +
                                std::to_string(height_));
}

void Texture::Fill(Color fill) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, fill);
  // The SetPixel calls above counted one change per pixel; a freshly filled texture starts from
  // version 0.
  version_ = 0;
}

void Texture::PaintNow() {
  if (!painter_) return;
  // Taken out first, so the painter's own SetPixel calls do not come back here.
  Painter paint = std::move(painter_);
  // A moved-from std::function may still hold a target, so it is emptied explicitly; otherwise
  // Fill could enter PaintNow again through SetPixel.
  painter_ = nullptr;
  Fill(fill_);
  paint(*this);
}

const std::vector<uint8_t>& Texture::pixels() const {
  // Painting on first read changes no pixel anyone saw before: there were none.
  const_cast<Texture*>(this)->PaintNow();
  return pixels_;
}

void Texture::SetPixel(int x, int y, Color c) {
  PaintNow();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

}  // namespace velmo::platform

#pragma once
// An RGBA8 image in memory. The GPU copy is made by the renderer on first use
// and remade whenever version() changes, so a texture may be redrawn at run time.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

namespace velmo::platform {

class Texture {
 public:
  Texture(int width, int height, Color fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  void SetPixel(int x, int y, Color c);
  // Whether lookups blend neighbours (smooth) or take the nearest texel (crisp patterns).
  bool smooth = true;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint64_t version_ = 0;
};

}  // namespace velmo::platform

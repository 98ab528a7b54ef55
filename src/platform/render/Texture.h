#pragma once
// An RGBA8 image in memory. The GPU copy is made by the renderer on first use
// and remade whenever version() changes, so a texture may be redrawn at run time.
// A texture may also be painted on first use: its painter runs the first time
// its pixels are read, so a run that never draws never pays for the picture.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Color.h"

namespace velmo::platform {

class Texture {
 public:
  using Painter = std::function<void(Texture&)>;

  Texture(int width, int height, Color fill = {});
  // Filled with `fill`, then painted by `painter` when its pixels are first read.
  Texture(int width, int height, Painter painter, Color fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const;
  bool painted() const { return !painter_; }
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  void SetPixel(int x, int y, Color c);
  // Whether close-up lookups blend neighbours (smooth) or take the nearest
  // texel (crisp patterns). Far away both blend between mipmap levels.
  bool smooth = true;

 private:
  void CheckSize() const;
  void Fill(Color fill);
  void PaintNow();

  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint64_t version_ = 0;
  Painter painter_;
  Color fill_;
};

}  // namespace velmo::platform

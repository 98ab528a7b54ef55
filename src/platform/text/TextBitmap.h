#pragma once
// One line of text rasterised straight from a TrueType face at the size it is
// shown, for pictures that carry words (a sign in the world): sharper than
// scaling an atlas's glyphs up.

#include <cstdint>
#include <string>
#include <vector>

namespace velmo::platform {

struct TextBitmap {
  int width = 0, height = 0;   // the line's box: `height` is the face's ascent to descent
  std::vector<uint8_t> cover;  // 0-255 per pixel, top row first

  uint8_t At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : cover[static_cast<size_t>(y) * width + x];
  }
};

// Throws std::runtime_error naming the file when it cannot be read or is not a font.
TextBitmap RasterizeLine(const std::string& ttfPath, const std::string& text, float pixelHeight);

}  // namespace velmo::platform

#pragma once
// One TrueType face rasterised once at a fixed pixel height into a
// single-channel glyph atlas (Latin letters, digits, punctuation, Latin-1).
// Text of any size is drawn by scaling these glyphs.

#include <cstdint>
#include <string>
#include <vector>

namespace velmo::platform {

class FontAtlas {
 public:
  struct Glyph {
    // Quad relative to the pen on the baseline, in atlas pixels (y down).
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    float advance;
  };

  // Throws std::runtime_error naming the file when it cannot be read or is not a font.
  explicit FontAtlas(const std::string& ttfPath, float pixelHeight = 56);

  // The glyph of a code point; characters the atlas lacks fall back to '?'.
  const Glyph& Find(uint32_t codepoint) const;
  float pixelHeight() const { return pixelHeight_; }
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint64_t id() const { return id_; }

 private:
  float pixelHeight_;
  float ascent_ = 0, lineHeight_ = 0;
  int width_ = 1024, height_ = 1024;
  std::vector<uint8_t> pixels_;
  std::vector<Glyph> glyphs_;      // by code point - kFirst
  uint64_t id_;
};

// The two faces labels use: links among the game's installed files
// (fonts/regular.ttf, fonts/bold.ttf) to the system's DejaVu Sans, so the game
// carries no font of its own and a packager can point them at another face.
struct FontFiles {
  static std::string Regular();
  static std::string Bold();
};

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& text, size_t& i);

}  // namespace velmo::platform

#pragma once
// Places the glyphs of a text inside a box: lines break at '\n' and, when
// wrapping, between words that would run past the box; lines are aligned
// left, centred or right, and the block top, middle or bottom. With shrink
// on, a text too big for its box is drawn smaller until it fits.

#include <string>
#include <vector>

#include "platform/text/FontAtlas.h"

namespace velmo::platform {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
  float size = 48;  // line height in canvas pixels of the glyphs' em box
  TextAlign align = TextAlign::Center;
  bool wrap = false;
  bool shrinkToFit = true;
};

struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

struct TextBox {
  float x, y, width, height;
};

struct TextMetrics {
  float width = 0;   // widest line
  float height = 0;  // all lines
  float scale = 1;   // applied shrink, 1 when none
  int lines = 0;
};

// Appends the quads of `text` to `out` and returns what was laid out.
TextMetrics LayoutText(const FontAtlas& font, const std::string& text, const TextStyle& style, TextBox box,
                       std::vector<GlyphQuad>& out);

}  // namespace velmo::platform

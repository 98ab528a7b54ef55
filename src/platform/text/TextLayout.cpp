/*
 * Lays text out in passes that must break lines alike. Measure walks the lines to size the block,
 * LayoutText shrinks the scale and measures again while the block overflows, then a last walk
 * emits a quad per visible glyph. Both take their breaks from NextLine, which works in atlas
 * pixels, so the wrap width is the box width divided by the scale.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <limits>

namespace velmo::platform {
namespace {

struct Line {
  size_t begin, end;  // bytes of the line's text
  size_t next;        // where the following line starts
  float width;        // in atlas pixels
};

// The line starting at `pos`, broken at '\n' or, past maxWidth, at the last space.
Line NextLine(const FontAtlas& font, const std::string& text, size_t pos, float maxWidth) {
  Line line{pos, pos, pos, 0};
  float width = 0;
  size_t lastSpace = std::string::npos;
  float widthAtSpace = 0;
  size_t i = pos;
  while (i < text.size()) {
    size_t at = i;
    uint32_t cp = NextCodepoint(text, i);
    // The newline belongs to neither line: the text ends at it and the next line starts after it.
    if (cp == '\n') return {pos, at, i, width};
    float advance = font.Find(cp).advance;
    if (cp == ' ') {
      lastSpace = at;
      // Taken before the space's advance is added, so a line broken here is aligned without it.
      widthAtSpace = width;
    } else if (width + advance > maxWidth && lastSpace != std::string::npos) {
      // With advances of 10 and maxWidth 45, "ab cdef" overflows at 'd' and returns "ab", width
      // 20, next at 'c'. A word with no space before it on the line is never split and may run
      // past maxWidth.
      return {pos, lastSpace, lastSpace + 1, widthAtSpace};
    }
    width += advance;
  }
  line.end = line.next = text.size();
  line.width = width;
  return line;
}

TextMetrics Measure(const FontAtlas& font, const std::string& text, float scale, float maxWidth) {
  TextMetrics m;
  m.scale = scale;
  size_t pos = 0;
  // Runs at least once. A final '\n' adds no empty line, so "a\n" counts as one.
  do {
    Line line = NextLine(font, text, pos, maxWidth);
    m.width = std::max(m.width, line.width * scale);
    ++m.lines;
    pos = line.next;
  } while (pos < text.size());
  m.height = m.lines * font.lineHeight() * scale;
  return m;
}

// The share of the spare width that goes to the left of a line; VerticalShare does the same for
// the space above the block.
float HorizontalShare(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft: case TextAlign::Left: case TextAlign::BottomLeft: return 0;
    case TextAlign::TopRight: case TextAlign::Right: case TextAlign::BottomRight: return 1;
    default: return 0.5f;
  }
}

float VerticalShare(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft: case TextAlign::Top: case TextAlign::TopRight: return 0;
    case TextAlign::BottomLeft: case TextAlign::Bottom: case TextAlign::BottomRight: return 1;
    default: return 0.5f;
  }
}

}  // namespace

TextMetrics LayoutText(const FontAtlas& font, const std::string& text, const TextStyle& style, TextBox box,
                       std::vector<GlyphQuad>& out) {
  if (text.empty()) return {};
  constexpr float kUnbounded = std::numeric_limits<float>::max();
  // Converts atlas pixels to canvas pixels: size 28 with an atlas made at 56 gives 0.5.
  float scale = style.size / font.pixelHeight();
  auto wrapWidth = [&](float s) { return style.wrap ? box.width / s : kUnbounded; };
  TextMetrics m = Measure(font, text, scale, wrapWidth(scale));
  // Wrapped text changes its breaks as it shrinks, so shrink a step at a time.
  for (int tries = 0; style.shrinkToFit && tries < 24 && (m.width > box.width || m.height > box.height); ++tries) {
    // The tiny minimum avoids dividing by zero for text with no width or height.
    float fit = std::min(box.width / std::max(m.width, 1e-3f), box.height / std::max(m.height, 1e-3f));
    // Unwrapped text shrinks in proportion, so fit is applied whole. Wrapped text loses at most a
    // tenth per try: a fit of 0.5 becomes 0.9, since smaller text may need fewer lines. After 24
    // tries, about 8% of the first scale, it is left as it is even if too big.
    scale *= style.wrap ? std::max(0.9f, fit) : fit;
    m = Measure(font, text, scale, wrapWidth(scale));
  }

  float top = box.y + (box.height - m.height) * VerticalShare(style.align);
  float hShare = HorizontalShare(style.align);
  size_t pos = 0;
  for (int row = 0; row < m.lines; ++row) {
    // The same scale as the last Measure, so the breaks match m.lines.
    Line line = NextLine(font, text, pos, wrapWidth(scale));
    float penX = box.x + (box.width - line.width * scale) * hShare;
    // The first baseline lies one ascent below the block's top.
    float baseline = top + (row * font.lineHeight() + font.ascent()) * scale;
    for (size_t i = line.begin; i < line.end;) {
      uint32_t cp = NextCodepoint(text, i);
      const FontAtlas::Glyph& g = font.Find(cp);
      if (cp != ' ' && g.x1 > g.x0)
        out.push_back({penX + g.x0 * scale, baseline + g.y0 * scale, penX + g.x1 * scale, baseline + g.y1 * scale,
                       g.u0, g.v0, g.u1, g.v1});
      penX += g.advance * scale;
    }
    pos = line.next;
  }
  return m;
}

}  // namespace velmo::platform

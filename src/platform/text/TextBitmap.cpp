/*
 * Draws one line of text into a coverage bitmap, loading the face anew on each call. It decodes
 * the text and sums the advances to size the bitmap, then walks the same advances again to place
 * the glyphs. Both passes use advanceAfter, so the pen stays in step with the measured width.
 */
#include "platform/text/TextBitmap.h"

#include <algorithm>
#include <cmath>
#include "platform/text/FontAtlas.h"
#include "platform/text/TrueTypeFace.h"

namespace velmo::platform {

TextBitmap RasterizeLine(const std::string& ttfPath, const std::string& text, float pixelHeight) {
  const TrueTypeFace face(ttfPath);
  const stbtt_fontinfo* info = &face.info;
  const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  // Rounded up so the ascent fits above the baseline; glyph boxes measure y from this row,
  // negative upwards.
  const int baseline = static_cast<int>(std::ceil(ascent * scale));

  std::vector<uint32_t> codepoints;
  for (size_t i = 0; i < text.size();) codepoints.push_back(NextCodepoint(text, i));
  // How far the pen moves past glyph i, kerning toward the next one included.
  auto advanceAfter = [&](size_t i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info, static_cast<int>(codepoints[i]), &advance, &bearing);
    float kern = i + 1 < codepoints.size() ? static_cast<float>(stbtt_GetCodepointKernAdvance(
                                                 info, static_cast<int>(codepoints[i]), static_cast<int>(codepoints[i + 1])))
                                           : 0.0f;
    return (static_cast<float>(advance) + kern) * scale;
  };
  // Room either side for glyphs that reach past their advance.
  const float margin = std::ceil(pixelHeight * 0.06f);
  float width = 2 * margin;
  for (size_t i = 0; i < codepoints.size(); ++i) width += advanceAfter(i);
  TextBitmap out;
  // At least one pixel each way, so empty text still yields a valid bitmap.
  out.width = std::max(1, static_cast<int>(std::ceil(width)));
  out.height = std::max(1, baseline + static_cast<int>(std::ceil(-descent * scale)));
  out.cover.assign(static_cast<size_t>(out.width) * out.height, 0);

  float pen = margin;
  for (size_t i = 0; i < codepoints.size(); ++i) {
    const int cp = static_cast<int>(codepoints[i]);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A pen at 10.3 gives a shift of about 0.3 to the rasteriser and whole pixel 10 to left, so
    // spacing is not rounded glyph by glyph.
    const float shift = pen - std::floor(pen);
    stbtt_GetCodepointBitmapBoxSubpixel(info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // Glyphs with no ink, such as a space, have an empty box and only move the pen.
    if (w > 0 && h > 0) {
      std::vector<unsigned char> glyph(static_cast<size_t>(w) * h);
      stbtt_MakeCodepointBitmapSubpixel(info, glyph.data(), w, h, w, scale, scale, shift, 0, cp);
      const int left = static_cast<int>(std::floor(pen)) + x0, top = baseline + y0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int px = left + x, py = top + y;
          // A glyph may reach past the margin or the face's ascent and descent; those pixels are
          // dropped rather than written out of bounds.
          if (px < 0 || py < 0 || px >= out.width || py >= out.height) continue;
          uint8_t& dst = out.cover[static_cast<size_t>(py) * out.width + px];
          // Boxes of neighbouring glyphs can overlap. Taking the larger coverage keeps a blank
          // corner from erasing ink and cannot overflow a byte as a sum could.
          dst = std::max(dst, glyph[static_cast<size_t>(y) * w + x]);
        }
    }
    pen += advanceAfter(i);
  }
  return out;
}

}  // namespace velmo::platform

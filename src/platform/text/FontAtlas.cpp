/*
 * Packs the glyphs of one font file into a coverage texture and decodes UTF-8 for the code that
 * looks them up. The constructor does the work once: it packs, reads the vertical metrics, then
 * turns the packed boxes into quads with texture coordinates from 0 to 1. Find relies on glyphs_
 * holding one entry per code point, in order from kFirst.
 */
#include "platform/text/FontAtlas.h"

#include <atomic>
#include <stdexcept>

#include "platform/text/TrueTypeFace.h"

namespace velmo::platform {
namespace {
constexpr uint32_t kFirst = 32;
constexpr uint32_t kCount = 256 - kFirst;  // printable ASCII and Latin-1

// Atomic, so atlases built on different threads still get distinct ids; the first id is 1.
uint64_t NextAtlasId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

FontAtlas::FontAtlas(const std::string& ttfPath, float pixelHeight) : pixelHeight_(pixelHeight), id_(NextAtlasId()) {
  const TrueTypeFace face(ttfPath);
  const stbtt_fontinfo& info = face.info;
  const unsigned char* ttf = face.bytes.data();

  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  std::vector<stbtt_packedchar> packed(kCount);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, pixels_.data(), width_, height_, 0, 2, nullptr))
    throw std::runtime_error("cannot start packing glyphs of " + ttfPath);
  // Oversampling enlarges the packed bitmaps only; offsets and advances stay in pixels at
  // pixelHeight.
  stbtt_PackSetOversampling(&pack, 2, 2);
  int ok = stbtt_PackFontRange(&pack, ttf, 0, pixelHeight, kFirst, kCount, packed.data());
  stbtt_PackEnd(&pack);
  if (!ok) throw std::runtime_error("glyphs of " + ttfPath + " do not fit the atlas");

  float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = ascent * scale;
  // descent is normally negative, below the baseline, so subtracting it adds to the height.
  lineHeight_ = (ascent - descent + gap) * scale;

  glyphs_.reserve(kCount);
  for (const stbtt_packedchar& p : packed)
    glyphs_.push_back({p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 / static_cast<float>(width_),
                       p.y0 / static_cast<float>(height_), p.x1 / static_cast<float>(width_),
                       p.y1 / static_cast<float>(height_), p.xadvance});
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint) const {
  // Codes 32 to 255 pass; U+20AC becomes '?', code 63, at index 31.
  if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = '?';
  return glyphs_[codepoint - kFirst];
}

uint32_t NextCodepoint(const std::string& text, size_t& i) {
  constexpr uint32_t kReplacement = 0xFFFD;
  // Needs i < text.size(). At least one byte is consumed per call, so decoding loops end.
  unsigned char c = static_cast<unsigned char>(text[i++]);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return kReplacement;
  // Masks off the length bits: for 0xC3 0xA9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call decodes it as a new
    // start.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace velmo::platform

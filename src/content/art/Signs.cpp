#include "content/art/Signs.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/text/FontAtlas.h"
#include "platform/text/TextBitmap.h"

namespace velmo::content::art {
namespace {

using platform::Color;
using platform::LerpColor;

const Color kPanel = Color::Hex(0xffffff);
const Color kBorder = Color::Hex(0xff6f61);
const Color kInk = Color::Hex(0x1d1b4b);

// Signed distance from a pixel centre to a rounded rectangle's edge (negative inside).
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
  const float qx = std::fabs(x) - halfW + radius, qy = std::fabs(y) - halfH + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

void Paint(platform::Texture& t, const std::string& text) {
  const int w = t.width(), h = t.height();
  const float border = static_cast<float>(h) * 0.09f, radius = static_cast<float>(h) * 0.3f;
  platform::TextBitmap letters;
  try {
    letters = platform::RasterizeLine(platform::FontFiles::Bold(), text, static_cast<float>(h) * 0.62f);
  } catch (const std::exception&) {
    letters = {};  // no face installed: the panel shows without its words
  }
  // Centred, and narrowed to fit inside the border when the line is long.
  const float room = static_cast<float>(w) - 4 * border;
  const float fit = letters.width > room ? room / static_cast<float>(letters.width) : 1.0f;
  const float left = (static_cast<float>(w) - letters.width * fit) / 2;
  const float top = (static_cast<float>(h) - letters.height) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float cx = static_cast<float>(x) + 0.5f - w / 2.0f, cy = static_cast<float>(y) + 0.5f - h / 2.0f;
      // The white field is rounded inside a square frame of the border colour.
      const float d = RoundedBoxDistance(cx, cy, w / 2.0f - border, h / 2.0f - border, radius);
      const float ring = std::clamp(d + 0.5f, 0.0f, 1.0f);
      Color c = LerpColor(kPanel, kBorder, ring);
      // Texture rows count up from the bottom; the letters' rows from the top.
      const int row = static_cast<int>(std::floor(static_cast<float>(h - 1 - y) - top));
      const int col = static_cast<int>(std::floor((static_cast<float>(x) - left) / fit));
      c = LerpColor(c, kInk, letters.At(col, row) / 255.0f);
      t.SetPixel(x, y, c);
    }
}

}  // namespace

TexturePtr SignPanel(const std::string& text, int width, int height) {
  auto t = std::make_shared<platform::Texture>(width, height, [text](platform::Texture& t) { Paint(t, text); });
  return t;
}

}  // namespace velmo::content::art

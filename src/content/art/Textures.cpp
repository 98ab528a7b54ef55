/*
 * Paints the textures texel by texel from colour functions of u and v, or from plain colour lists.
 * The track skins run the stock colours through TrackTiles, while Palette and PaletteUv form a
 * pair that stores colours and finds them again.
 */
#include "content/art/Textures.h"

#include <algorithm>
#include <cmath>

namespace velmo::content::art {

using platform::LerpColor;
using platform::Texture;
namespace {
template <class F>
TexturePtr Paint(int size, bool smooth, F colorAt) {
  auto t = std::make_shared<Texture>(size, size);
  t->smooth = smooth;
  // Colours are sampled at texel centres, so u and v stay strictly between 0 and 1.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->SetPixel(x, y, colorAt((x + 0.5f) / size, (y + 0.5f) / size));
  return t;
}
}  // namespace

TexturePtr Stripes(Color a, Color b, int count, int size) {
  // Even bands take a, odd ones b: count 4 makes eight bands, each 8 texels wide at size 64.
  return Paint(size, true, [&](float u, float) { return static_cast<int>(u * count * 2) % 2 ? b : a; });
}

TexturePtr TrackTiles(Color base, Color border, Color centre, int size) {
  return Paint(size, true, [&](float u, float v) {
    float edge = std::min({u, 1 - u, v, 1 - v});
    // Full border within 0.03 of an edge, fading out by 0.06.
    float borderMix = std::clamp((0.06f - edge) / 0.03f, 0.0f, 1.0f);
    // Two dashes per tile, at v 0 to 0.3 and 0.5 to 0.8.
    float line = std::clamp(1 - std::fabs(u - 0.5f) / 0.025f, 0.0f, 1.0f) * (std::fmod(v * 2, 1.0f) < 0.6f ? 1 : 0);
    Color c = LerpColor(base, centre, line * 0.8f);
    return LerpColor(c, border, borderMix);
  });
}

TexturePtr Palette(const std::vector<Color>& colors) {
  auto t = std::make_shared<Texture>(static_cast<int>(colors.size()), 1);
  for (size_t i = 0; i < colors.size(); ++i) t->SetPixel(static_cast<int>(i), 0, colors[i]);
  // Smoothing would blend neighbouring swatches.
  t->smooth = false;
  return t;
}

platform::Vec2 PaletteUv(int index, int count) {
  // The texel's centre: index 1 of 4 gives u = 0.375.
  return {(static_cast<float>(index) + 0.5f) / static_cast<float>(count), 0.5f};
}

const std::vector<WorldSkinColors>& StockSkins() {
  static const std::vector<WorldSkinColors> skins = {
      {Color::Hex(0x8fd3ff), Color::Hex(0x4f8fe0), Color::Hex(0xffffff)},   // sky
      {Color::Hex(0xffb3c7), Color::Hex(0xe0607e), Color::Hex(0xfff4f7)},   // candy
      {Color::Hex(0xb8f08a), Color::Hex(0x5fae3c), Color::Hex(0xf6ffe8)},   // meadow
      {Color::Hex(0xffd27a), Color::Hex(0xe0902c), Color::Hex(0xfffaf0)},   // sunset
      {Color::Hex(0xc9b6ff), Color::Hex(0x7c5fe0), Color::Hex(0xf7f3ff)},   // dusk
  };
  return skins;
}

std::vector<TexturePtr> StockSkinTextures() {
  std::vector<TexturePtr> out;
  for (const WorldSkinColors& s : StockSkins()) out.push_back(TrackTiles(s.base, s.border, s.centre));
  return out;
}

}  // namespace velmo::content::art

#pragma once
// Textures drawn in code: patterns for track surfaces, pads and world skins.
// Sizes are powers of two, so they repeat cleanly and mipmap.

#include <memory>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/render/Texture.h"

namespace velmo::content::art {

using platform::Color;
using TexturePtr = std::shared_ptr<const platform::Texture>;

// Bands across u (scrolling the offset along u makes them run), `count` of each colour.
TexturePtr Stripes(Color a, Color b, int count = 4, int size = 64);
// A track tile: a base with a soft inner border and a lighter centre line, like
// paving slabs; repeats along the track.
TexturePtr TrackTiles(Color base, Color border, Color centre, int size = 128);

// One texel per colour, for meshes whose parts each look up one plain colour
// (shapes::Placed::uv); PaletteUv gives where colour `index` of `count` is.
TexturePtr Palette(const std::vector<Color>& colors);
platform::Vec2 PaletteUv(int index, int count);

// One world skin: the colours the track, its sides and the decor are drawn in.
struct WorldSkinColors {
  Color base, border, centre;
};
// The stock skins (bright pastels); each gives one track texture.
const std::vector<WorldSkinColors>& StockSkins();
std::vector<TexturePtr> StockSkinTextures();

}  // namespace velmo::content::art

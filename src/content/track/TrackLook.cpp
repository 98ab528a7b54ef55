#include "content/track/TrackLook.h"

#include <string>

#include "content/art/GemMesh.h"
#include "content/art/Signs.h"
#include "content/art/Textures.h"
#include "content/track/PieceBuilder.h"
#include "content/track/TrackWaves.h"
#include "platform/render/MeshShapes.h"

namespace velmo::content::track {
namespace {

using platform::Color;
using platform::Quat;
using platform::shapes::Placed;

// Meshes are made upright (+y); the track frame's up is +z and its along -y.
const Quat kUpright = Quat::Euler(90, 0, 0);

// A cut gem standing on the track, a facet edge toward the camera so the
// light splits it into a bright and a shaded side.
platform::MeshPtr Gem() { return platform::shapes::Combine({{art::GemMesh(0.36f, 0.64f, 8), {}, kUpright * Quat::Euler(0, 22.5f, 0)}}); }

// The cash box as a present: a mint box tied with a gold ribbon and a bow.
// Plain and bright, so it never reads as one of the striped hazards.
platform::MeshPtr GiftBox(float side) {
  enum { kBox, kRibbon, kColours };
  const auto box = platform::shapes::Box();
  const float band = side * 0.2f, over = side * 1.02f, h = side / 2;
  auto at = [](int i) { return art::PaletteUv(i, kColours); };
  return platform::shapes::Combine({
      {box, {}, {}, TrackSize(side, side, side), at(kBox)},
      {box, {}, {}, TrackSize(over, band, over), at(kRibbon)},
      {box, {}, {}, TrackSize(band, over, over), at(kRibbon)},
      // The bow: two loops leaning apart on the lid.
      {box, TrackPoint(-side * 0.14f, 0, h + side * 0.1f), Quat::Euler(0, 35, 0), TrackSize(side * 0.32f, band * 0.7f, side * 0.2f), at(kRibbon)},
      {box, TrackPoint(side * 0.14f, 0, h + side * 0.1f), Quat::Euler(0, -35, 0), TrackSize(side * 0.32f, band * 0.7f, side * 0.2f), at(kRibbon)},
  });
}

// Two-tone stripes across the track, so speed reads at a glance.
std::shared_ptr<platform::Texture> StripedSkin(Color a, Color b, int stripes) {
  constexpr int kSize = 64;
  auto t = std::make_shared<platform::Texture>(kSize, kSize, a);
  const int band = kSize / stripes;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if ((y / band) % 2 == 1) t->SetPixel(x, y, b);
  t->smooth = false;
  return t;
}

// Diagonal warning bands of a bright and a near-black tone: whatever the
// world's colour and however the player sees hue, a hazard stands out by its
// light-dark pattern.
std::shared_ptr<platform::Texture> WarningStripes(Color bright, Color dark) {
  constexpr int kSize = 32;
  constexpr int kBand = 8;
  auto t = std::make_shared<platform::Texture>(kSize, kSize, bright);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (((x + y) / kBand) % 2 == 1) t->SetPixel(x, y, dark);
  t->smooth = false;
  return t;
}

std::shared_ptr<platform::Material> Unlit(Color c) {
  auto m = platform::MakeMaterial(c);
  m->unlit = true;
  return m;
}

TrackLook Make() {
  TrackLook look;
  look.defaultSkin = StripedSkin(Color::Hex(0x3b4cca), Color::Hex(0x4a5ce0), 8);
  look.skins = {look.defaultSkin, StripedSkin(Color::Hex(0xc2572b), Color::Hex(0xd9733f), 8),
                StripedSkin(Color::Hex(0x2b8f5e), Color::Hex(0x37a86f), 4),
                StripedSkin(Color::Hex(0x6b3bb0), Color::Hex(0x7d4fc4), 16)};
  look.world = platform::MakeMaterial(Color::Hex(0xffffff), look.defaultSkin);
  look.edge = platform::MakeMaterial(Color::Hex(0xe8e8f0));
  look.gem = platform::MakeMaterial(Color::Hex(0x7ff6ff));
  look.cash = platform::MakeMaterial(Color::Hex(0xffffff),
                                     art::Palette({Color::Hex(0x9dffb8), Color::Hex(0xffc93c)}));
  look.speedPad = Unlit(Color::Hex(0xffd23f));
  look.launchPad = Unlit(Color::Hex(0xff8c1a));
  look.hazard = platform::MakeMaterial(Color::Hex(0xffffff),
                                       WarningStripes(Color::Hex(0xff4a3d), Color::Hex(0x22070b)));
  look.trap = platform::MakeMaterial(Color::Hex(0xffffff), WarningStripes(Color::Hex(0xff5ad2), Color::Hex(0x1c0620)));
  look.gate = Unlit(Color::Hex(0xffffff, 0.6f));
  look.sign = Unlit(Color::Hex(0xffffff));
  look.building = platform::MakeMaterial(Color::Hex(0x8d99ae));
  look.decor = platform::MakeMaterial(Color::Hex(0x2ec4b6));
  look.gemMesh = Gem();
  look.cashMesh = platform::shapes::Box({0.7f, 0.7f, 0.2f});
  look.cashBoxMesh = GiftBox(kCashBoxSide);
  for (int level = 1; level <= static_cast<int>(Waves().size()); ++level)
    look.levelSigns.push_back(art::SignPanel("LEVEL " + std::to_string(level)));
  return look;
}

}  // namespace

const TrackLook& TrackLook::Get() {
  static const TrackLook look = Make();
  return look;
}

}  // namespace velmo::content::track

#include "content/track/TrackLook.h"

#include <array>
#include <string>

#include "content/track/TrackWaves.h"
#include "platform/render/MeshShapes.h"

namespace velmo::content::track {
namespace {

using platform::Color;

// 3x5 block digits, one row of three bits per line, top row first.
constexpr std::array<std::array<uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};
constexpr int kCell = 8;  // texels per digit cell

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
  look.gem = Unlit(Color::Hex(0x5ff3ff));
  // Bright and plain, so it never reads as one of the striped hazards.
  look.cash = Unlit(Color::Hex(0x9dffb8));
  look.speedPad = Unlit(Color::Hex(0xffd23f));
  look.launchPad = Unlit(Color::Hex(0xff8c1a));
  look.hazard = platform::MakeMaterial(Color::Hex(0xffffff),
                                       WarningStripes(Color::Hex(0xff4a3d), Color::Hex(0x22070b)));
  look.trap = platform::MakeMaterial(Color::Hex(0xffffff), WarningStripes(Color::Hex(0xff5ad2), Color::Hex(0x1c0620)));
  look.gate = Unlit(Color::Hex(0xffffff, 0.6f));
  look.sign = Unlit(Color::Hex(0xffffff));
  look.building = platform::MakeMaterial(Color::Hex(0x8d99ae));
  look.decor = platform::MakeMaterial(Color::Hex(0x2ec4b6));
  look.gemMesh = platform::shapes::Sphere(0.35f, 6, 4);
  look.cashMesh = platform::shapes::Box({0.7f, 0.7f, 0.2f});
  for (int level = 1; level <= static_cast<int>(Waves().size()); ++level)
    look.levelNumbers.push_back(NumberTexture(level));
  return look;
}

}  // namespace

std::shared_ptr<platform::Texture> NumberTexture(int number) {
  const std::string digits = std::to_string(number);
  const int width = static_cast<int>(digits.size()) * 4 * kCell + kCell;
  const int height = 7 * kCell;
  auto t = std::make_shared<platform::Texture>(width, height, Color::Hex(0x1d1d2b));
  for (size_t d = 0; d < digits.size(); ++d) {
    const auto& rows = kDigits[static_cast<size_t>(digits[d] - '0')];
    const int left = kCell + static_cast<int>(d) * 4 * kCell;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (rows[static_cast<size_t>(row)] & (4 >> col))
          for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
              // Texture rows count up from the bottom (v = 0); the digit's rows from the top.
              t->SetPixel(left + col * kCell + x, height - 1 - (kCell + row * kCell + y), Color::Hex(0xffffff));
  }
  t->smooth = false;
  return t;
}

const TrackLook& TrackLook::Get() {
  static const TrackLook look = Make();
  return look;
}

}  // namespace velmo::content::track

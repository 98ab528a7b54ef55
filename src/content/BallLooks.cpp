#include "content/BallLooks.h"

#include "content/ui/BallSkins.h"
#include "platform/render/Texture.h"

namespace velmo::content {
namespace {

// Body colour with a band round the equator and one meridian line, so the
// ball's spin reads on screen. The sphere's u runs round it, v pole to pole.
std::shared_ptr<platform::Texture> StripedBall(const BallSkinLook& look) {
  constexpr int kWidth = 64, kHeight = 32;
  auto texture = std::make_shared<platform::Texture>(kWidth, kHeight, look.body);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool band = y >= 13 && y < 19;
      const bool meridian = x < 3;
      if (band || meridian) texture->SetPixel(x, y, look.stripe);
    }
  return texture;
}

}  // namespace

std::vector<std::shared_ptr<platform::Material>> BallSkinMaterials() {
  std::vector<std::shared_ptr<platform::Material>> materials;
  for (const BallSkinLook& look : ui::BallSkinLooks())
    materials.push_back(platform::MakeMaterial(platform::Color::Hex(0xffffff), StripedBall(look)));
  return materials;
}

}  // namespace velmo::content

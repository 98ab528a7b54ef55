/*
 * Keeps the table of ball looks and prices and turns each row into a white material with a texture
 * striped in the row's two colours. The table is built once, while BallSkinMaterials makes a fresh
 * set on each call.
 */
#include "content/ui/BallSkins.h"

#include "content/art/BallArt.h"

namespace velmo::content::ui {

using platform::Color;

const std::vector<BallSkin>& BallSkins() {
  static const std::vector<BallSkin> skins = {
      {{Color::Hex(0xf2f4ff), Color::Hex(0x4d5cc9)}, 0},    {{Color::Hex(0xff5b6e), Color::Hex(0xffe1e5)}, 100},
      {{Color::Hex(0x38d39f), Color::Hex(0x0f5c46)}, 150},  {{Color::Hex(0xffc53d), Color::Hex(0x8a4b00)}, 200},
      {{Color::Hex(0x8f6bff), Color::Hex(0x2fe0ff)}, 300},  {{Color::Hex(0x20243a), Color::Hex(0xff7ad9)}, 500},
  };
  return skins;
}

std::vector<std::shared_ptr<platform::Material>> BallSkinMaterials() {
  std::vector<std::shared_ptr<platform::Material>> materials;
  for (const BallSkin& skin : BallSkins())
    materials.push_back(
        platform::MakeMaterial(Color::Hex(0xffffff), art::StripedBallTexture(skin.look.body, skin.look.stripe)));
  return materials;
}

const std::vector<std::shared_ptr<const platform::Material>>& PreviewSkinMaterials() {
  // The set is filled inside a lambda because a const vector takes no push_back. Each move also
  // turns a shared pointer to Material into one to const Material.
  static const std::vector<std::shared_ptr<const platform::Material>> materials = [] {
    std::vector<std::shared_ptr<const platform::Material>> made;
    for (auto& material : BallSkinMaterials()) made.push_back(std::move(material));
    return made;
  }();
  return materials;
}

}  // namespace velmo::content::ui

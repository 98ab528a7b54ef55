#pragma once
// Picks the world's texture once per scene load: the default on the first
// load of the process, a weighted draw from the skins after that.

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace velmo {

class WorldSkin : public platform::ComponentOf<WorldSkin> {
 public:
  struct SkinInfo {
    std::shared_ptr<const platform::Texture> texture;
    float weight = 1;
  };

  std::vector<SkinInfo> skins;
  std::shared_ptr<platform::Material> worldMaterial;  // shared by every world object
  std::shared_ptr<const platform::Texture> defaultTexture;

  void OnSetUp() override;
};

}  // namespace velmo

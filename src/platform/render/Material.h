#pragma once
// How a surface looks: a colour multiplied with a main texture whose lookup is
// shifted by a texture offset (scrolled by decorations) and repeated by a scale.
// Renderers share a material by pointer; draw calls are grouped by that pointer.

#include <memory>

#include "platform/math/Vec.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace velmo::platform {

struct Material {
  Color color;
  std::shared_ptr<const Texture> mainTexture;  // none: plain colour
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  // Unlit surfaces ignore the light and fog (glowing gems, pads, the sky decor).
  bool unlit = false;
};

inline std::shared_ptr<Material> MakeMaterial(Color color, std::shared_ptr<const Texture> texture = nullptr) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->mainTexture = std::move(texture);
  return m;
}

}  // namespace velmo::platform

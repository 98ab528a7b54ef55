#pragma once
// The world beside the track, drawn in code: trees, floating islands with
// trees on them, and clouds. Each piece of scenery is one mesh, coloured from a
// small palette texture, so a whole island is one instanced draw.

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace velmo::content::art {

struct Scenery {
  // Upright along +y. A tree stands on y = 0; an island's grass top is y = 0,
  // 6.4 across; its earth hangs below to about y = -3.8, its trees stand up to y = 4.6.
  platform::MeshPtr tree;
  platform::MeshPtr island;
  // A cluster of puffs about 7 wide, 3 high and 4 deep around the origin.
  platform::MeshPtr cloud;
  // For the tree and the island (its texture is the palette).
  std::shared_ptr<platform::Material> land;
  std::shared_ptr<platform::Material> cloudMaterial;

  static const Scenery& Get();
};

}  // namespace velmo::content::art

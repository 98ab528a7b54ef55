#include "track/WorldSkin.h"

#include "core/GameStateData.h"
#include "core/UltiHepler.h"

namespace velmo {

void WorldSkin::OnSetUp() {
  if (!worldMaterial) return;
  if (GameStateData::curLevelIndex == 1) {
    worldMaterial->mainTexture = defaultTexture;
    return;
  }
  std::vector<float> weights;
  weights.reserve(skins.size());
  for (const SkinInfo& skin : skins) weights.push_back(skin.weight);
  const int index = UltiHepler::GetRandomWeightedIndex(weights);
  // No usable weight: the default texture rather than an entry that does not exist.
  worldMaterial->mainTexture = index < 0 ? defaultTexture : skins[static_cast<size_t>(index)].texture;
}

}  // namespace velmo

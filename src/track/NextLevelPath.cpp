/*
 * Puts the texture of a given level on the marker's renderer, and throws before changing anything
 * if the renderer is unset or the level has no texture.
 */
#include "track/NextLevelPath.h"

#include <stdexcept>
#include <string>

namespace velmo {

void NextLevelPath::Init(int level) {
  platform::MeshRenderer* renderer = textMesh.get();
  if (!renderer) throw std::logic_error(Describe() + ": textMesh is not set");
  if (level < 1 || static_cast<size_t>(level) > levelTxts.size())
    throw std::out_of_range(Describe() + ": no texture for level " + std::to_string(level) + " (the marker has " +
                            std::to_string(levelTxts.size()) + ")");
  renderer->material().mainTexture = levelTxts[static_cast<size_t>(level - 1)];
}

}  // namespace velmo

/*
 * Finds the ground under an object and derives the shadow's strength and size from the height
 * above it.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/scene/Object.h"

namespace velmo::platform {

bool BlobShadow::Place(Ground& where, float& alpha, float& size) const {
  Vec3 from = transform().position();
  if (probe) {
    if (!probe(from, where)) return false;
  } else {
    where = {from - Vec3{0, drop, 0}, {0, 1, 0}};
  }
  float height = std::max(0.0f, Distance(from, where.point) - drop);
  float fade = fadeHeight > 0 ? 1 - height / fadeHeight : 1;
  if (fade <= 0) return false;
  alpha = darkness * fade;
  // With fadeHeight 6, a height of 3 gives fade 0.5 and a size of 1.25 times radius.
  size = radius * (1 + 0.5f * (1 - fade));
  return true;
}

}  // namespace velmo::platform

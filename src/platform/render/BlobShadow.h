#pragma once
// A soft round shadow on the ground under an object (the ball). Where the
// ground is comes from a probe the game sets (a physics ray cast, usually);
// without one the shadow lies `drop` below the object on a flat floor.
// It fades and grows as the object rises above the ground.

#include <functional>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo::platform {

class BlobShadow : public ComponentOf<BlobShadow> {
 public:
  struct Ground {
    Vec3 point;
    Vec3 normal{0, 1, 0};
  };
  // Returns false when there is no ground below `from`: no shadow is drawn.
  using Probe = std::function<bool(Vec3 from, Ground& out)>;

  float radius = 0.7f;
  float darkness = 0.55f;
  float drop = 0.5f;
  float fadeHeight = 6;  // above this the shadow is gone
  Probe probe;

  // Where and how dark the shadow is this frame; false when none shows.
  bool Place(Ground& where, float& alpha, float& size) const;
};

}  // namespace velmo::platform

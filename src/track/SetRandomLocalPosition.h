#pragma once
// Moves its object, when made, to one of a few candidate local positions,
// taking only the chosen coordinates from it.

#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo {

class SetRandomLocalPosition : public platform::ComponentOf<SetRandomLocalPosition> {
 public:
  std::vector<platform::Vec3> localPositions;
  bool X = true;
  bool Y = false;
  bool Z = false;

  void OnCreate() override;
};

}  // namespace velmo

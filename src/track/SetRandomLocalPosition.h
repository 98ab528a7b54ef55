#pragma once
// Moves its object, when made, to one of a few candidate local positions,
// taking only the chosen coordinates from it.

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/SharedList.h"

namespace velmo {

class SetRandomLocalPosition : public platform::ComponentOf<SetRandomLocalPosition> {
 public:
  platform::SharedList<platform::Vec3> localPositions;
  bool X = true;
  bool Y = false;
  bool Z = false;

  void OnCreate() override;
};

}  // namespace velmo

#pragma once
// Keeps a second object (the drag plane) beside a target: at the target's own
// diagonal (1, 1, 1), turned with it, and at the target's angles plus an offset.

#include "platform/math/LastResult.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace velmo {

class ColliderFollow : public platform::ComponentOf<ColliderFollow> {
 public:
  platform::Ref<platform::Object> targetTr;
  platform::Ref<platform::Object> followdTr;
  platform::Vec3 offsetRot{};  // degrees

  void OnFrame() override;

 private:
  // The followed object's turn for the target's last turn and offset: the
  // target is the camera, which keeps its turn for long stretches.
  struct Turn {
    platform::Quat target;
    platform::Vec3 offset;
  };
  platform::LastResult<Turn, platform::Quat> turn_;
};

}  // namespace velmo

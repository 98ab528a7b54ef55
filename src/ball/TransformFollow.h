#pragma once
// Keeps its own object at a fixed world-space offset from a target; the
// rotation is left alone.

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace velmo {

class TransformFollow : public platform::ComponentOf<TransformFollow> {
 public:
  platform::Ref<platform::Object> targtTr;
  platform::Vec3 offsetPos{};
  platform::Ref<platform::Object> tr;  // its own object, found at set-up

  void OnSetUp() override { tr = &object(); }
  void OnFrame() override;
};

}  // namespace velmo

#pragma once
// On a trigger inside a background building: when the ball reaches it, the
// building jumps ahead and below the ball, past its twin.

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace velmo {

class BuildingEndPoint : public platform::ComponentOf<BuildingEndPoint> {
 public:
  static constexpr float kDrop = 240;
  static constexpr float kAhead = 210;

  platform::Ref<platform::Object> parentBulding;

  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace velmo

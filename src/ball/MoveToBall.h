#pragma once
// Added to a gem by the magnet: flies it to the ball, which collects it on touch.

#include "platform/scene/Component.h"

namespace velmo {

class MoveToBall final : public platform::ComponentOf<MoveToBall> {
 public:
  static constexpr float kSpeed = 30;  // units per second

  void OnFrame() override;
};

}  // namespace velmo

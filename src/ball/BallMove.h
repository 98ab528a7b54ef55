#pragma once
// The play area the player drags on: tells the ball whether the finger is on it.
// Listens to the PointerEvents of its own object.

#include "platform/scene/Component.h"

namespace velmo {

class BallMove : public platform::ComponentOf<BallMove> {
 public:
  void OnSetUp() override;
  void PointerDown();
  void PointerUp();
};

}  // namespace velmo

#pragma once
// The magnet's trigger around the ball: gems that come inside fly to the ball
// (their MoveToBall is switched on, or added to a gem that has none).

#include "platform/scene/Component.h"

namespace velmo {

class BallMagnet : public platform::ComponentOf<BallMagnet> {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace velmo

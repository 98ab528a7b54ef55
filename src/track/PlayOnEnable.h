#pragma once
// Plays its object's particle effect each time the object is switched on, so
// a pooled effect bursts wherever it is taken out.

#include "platform/scene/Component.h"

namespace velmo {

class PlayOnEnable : public platform::ComponentOf<PlayOnEnable> {
 public:
  void OnEnable() override;
};

}  // namespace velmo

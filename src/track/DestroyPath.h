#pragma once
// A clean-up trigger: every piece whose "Path" part enters it is destroyed
// whole, so the spawner sees room for new pieces.

#include "platform/scene/Component.h"

namespace velmo {

class DestroyPath : public platform::ComponentOf<DestroyPath> {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace velmo

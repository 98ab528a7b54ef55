#pragma once
// One candidate piece of a spawner group and its own chance weight.

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace velmo {

struct WeightedObject {
  platform::Ref<platform::Object> gameObject;  // template
  float weight = 0.5f;  // used while the group's weight is 0
};

}  // namespace velmo

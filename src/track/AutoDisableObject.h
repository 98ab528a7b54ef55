#pragma once
// Switches its object off (or destroys it) a while after each enabling, which
// is how a pooled effect returns itself to its pool.

#include <string_view>

#include "platform/scene/Component.h"

namespace velmo {

class AutoDisableObject : public platform::ComponentOf<AutoDisableObject> {
 public:
  bool destroy = false;
  float delay = 1;

  void OnEnable() override;
  void CallNamed(std::string_view name) override;

 private:
  void Act();
};

}  // namespace velmo

#pragma once
// Turns its object about one world axis at a steady rate.

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo {

class AutoRotateAround : public platform::ComponentOf<AutoRotateAround> {
 public:
  enum class AXIS { X = 0, Y = 1, Z = 2 };

  AXIS axis = AXIS::Z;
  float speed = 100;  // degrees per second

  void OnSetUp() override;
  void OnFrame() override;

 private:
  float alpha = 0;
  platform::Vec3 rotation{};
};

}  // namespace velmo

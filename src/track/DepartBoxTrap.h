#pragma once
// Two boxes that part to the sides once, when the ball comes near; the
// component removes itself when the move is done.

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace velmo {

class DepartBoxTrap final : public platform::ComponentOf<DepartBoxTrap> {
 public:
  platform::Ref<platform::Object> boxLeft;
  platform::Ref<platform::Object> boxRight;
  platform::Vec3 localLeftPos{-0.425f, 0, 0};
  platform::Vec3 localRightPos{0.425f, 0, 0};
  float moveSpeed = 4;

  bool isWorking() const { return isWorking_; }

  void OnSetUp() override;
  void OnFrame() override;

 private:
  float detectPlayerDistance = 6.5f;
  platform::Vec3 oriLeftBoxPos{};
  platform::Vec3 oriRightBoxPos{};
  bool isWorking_ = false;
  float percent = 0;
};

}  // namespace velmo

#pragma once
// The ball's landing effect: shown for a moment at each touch of the track,
// held at the touched surface's world rotation however the ball turns.

#include <string_view>

#include "platform/math/Quat.h"
#include "platform/scene/Component.h"

namespace velmo {

class RotationFix : public platform::ComponentOf<RotationFix> {
 public:
  float showDuration = 0.3f;
  bool fixedRotation = false;

  void FreezeRotation(platform::Quat worldRotation);
  void HideSelf();

  void OnCreate() override;
  void OnFrame() override;
  void CallNamed(std::string_view name) override;

 private:
  platform::Quat rotation{};
};

}  // namespace velmo

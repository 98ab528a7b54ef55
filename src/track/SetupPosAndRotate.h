#pragma once
// Places a decoration at a random lateral spot and, by the wave's chance,
// makes it swing about its local y; a still one removes this component.

#include "platform/scene/Component.h"

namespace velmo {

class SetupPosAndRotate final : public platform::ComponentOf<SetupPosAndRotate> {
 public:
  bool setLocalPosX = true;
  bool checkRotate = false;
  float speed = 35;
  float maxAngle = 20;

  bool swinging() const { return allowRotatePingPong; }

  void OnSetUp() override;
  void OnFrame() override;

  // L - |r - L| with r = t wrapped into [0, 2L).
  static float PingPong(float t, float length);

 private:
  bool allowRotatePingPong = false;
};

}  // namespace velmo

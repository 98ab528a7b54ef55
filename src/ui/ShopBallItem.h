#pragma once
// One ball of the shop's row. The selected ball sits at the row's origin; a
// ball d places away lies at (offsetX * d, offsetY * d, offsetZ * |d|), so the
// row forms a shallow V. Moves go through the Tweens service.

#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo {

class ShopBallItem : public platform::ComponentOf<ShopBallItem> {
 public:
  int32_t ID = 0;
  int32_t price = 100;
  float offsetX = 1.46f;
  float offsetY = 0;
  float offsetZ = 1.01f;

  platform::Vec3 TargetFor(int32_t selectedID) const;
  // At once.
  void InitPos(int32_t selectedID);
  // Over `seconds`, with the tween's default ease. Throws std::logic_error
  // when the engine has no Tweens service.
  void AdjustPos(int32_t selectedID, float seconds);
};

}  // namespace velmo

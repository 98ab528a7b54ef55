/*
 * Works out where one ball of the row belongs for a given selection. The instant and the tweened
 * move both take their goal from TargetFor, so they end at the same spot.
 */
#include "ui/ShopBallItem.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

namespace velmo {

platform::Vec3 ShopBallItem::TargetFor(int32_t selectedID) const {
  // With the default offsets, ID 1 and selectedID 3 give d = -2 and the target (-2.92, 0, 2.02): x
  // keeps the side, z only the distance.
  const int32_t d = ID - selectedID;
  const auto steps = static_cast<float>(d);
  return {offsetX * steps, offsetY * steps, offsetZ * static_cast<float>(std::abs(d))};
}

void ShopBallItem::InitPos(int32_t selectedID) { transform().localPosition(TargetFor(selectedID)); }

void ShopBallItem::AdjustPos(int32_t selectedID, float seconds) {
  auto* tweens = engine().service<platform::Tweens>();
  if (!tweens) throw std::logic_error("ShopBallItem needs the Tweens service in the engine");
  tweens->MoveLocal(object(), TargetFor(selectedID), seconds);
}

}  // namespace velmo

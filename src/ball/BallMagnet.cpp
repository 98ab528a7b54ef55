#include "ball/BallMagnet.h"

#include "ball/MoveToBall.h"
#include "core/Names.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"

namespace velmo {

void BallMagnet::OnTriggerEnter(platform::Collider& other) {
  platform::Object& gem = other.object();
  if (!gem.CompareTag(names::kDinamond)) return;
  // Gems made with their pull have it switched on; any other gem gets one.
  if (MoveToBall* pull = gem.GetComponent<MoveToBall>())
    pull->enabled(true);
  else
    gem.AddComponent<MoveToBall>();
}

}  // namespace velmo

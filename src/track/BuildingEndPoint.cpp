#include "track/BuildingEndPoint.h"

#include "core/Names.h"
#include "platform/physics/Collider.h"

namespace velmo {

void BuildingEndPoint::OnTriggerEnter(platform::Collider& other) {
  if (!other.object().CompareTag(names::kPlayer)) return;
  platform::Object* building = parentBulding.get();
  if (!building) return;
  const platform::Vec3 p = other.object().transform().position();
  // X returns to the centre line: a ball at y -300, z 500 puts the building at (0, -540, 710).
  building->transform().position({0, p.y - kDrop, p.z + kAhead});
}

}  // namespace velmo

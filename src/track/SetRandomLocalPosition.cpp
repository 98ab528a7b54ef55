#include "track/SetRandomLocalPosition.h"

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"

namespace velmo {

void SetRandomLocalPosition::OnCreate() {
  // With no candidate the object stays where its template put it.
  if (localPositions.empty()) return;
  const int k = engine().random().Range(0, static_cast<int>(localPositions.size()));
  const platform::Vec3 chosen = localPositions[static_cast<size_t>(k)];
  platform::Vec3 p = transform().localPosition();
  if (X) p.x = chosen.x;
  if (Y) p.y = chosen.y;
  if (Z) p.z = chosen.z;
  transform().localPosition(p);
}

}  // namespace velmo

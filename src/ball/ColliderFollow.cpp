#include "ball/ColliderFollow.h"

namespace velmo {

void ColliderFollow::OnFrame() {
  platform::Object* target = targetTr.get();
  platform::Object* followed = followdTr.get();
  if (!target || !followed) return;
  const platform::Transform& t = target->transform();
  followed->transform().position(t.position() + t.rotation() * platform::Vec3::One());
  followed->transform().eulerAngles(t.eulerAngles() + offsetRot);
}

}  // namespace velmo

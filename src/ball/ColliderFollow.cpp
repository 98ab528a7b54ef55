#include "ball/ColliderFollow.h"

#include "platform/scene/RefRemap.h"

namespace velmo {

void ColliderFollow::OnFrame() {
  platform::Object* target = targetTr.get();
  platform::Object* followed = followdTr.get();
  if (!target || !followed) return;
  const platform::Transform& t = target->transform();
  followed->transform().position(t.position() + t.rotation() * platform::Vec3::One());
  followed->transform().eulerAngles(t.eulerAngles() + offsetRot);
}

void ColliderFollow::RemapRefs(platform::RefRemap& remap) {
  remap(targetTr);
  remap(followdTr);
}

}  // namespace velmo

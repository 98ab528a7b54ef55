/*
 * Each frame sets the followed object's position and rotation from the target's, and does nothing
 * while either is missing.
 */
#include "ball/ColliderFollow.h"

namespace velmo {

void ColliderFollow::OnFrame() {
  platform::Object* target = targetTr.get();
  platform::Object* followed = followdTr.get();
  if (!target || !followed) return;
  const platform::Transform& t = target->transform();
  const platform::Quat turn = t.rotation();
  followed->transform().position(t.position() + turn * platform::Vec3::One());
  // The offset is added to the Euler angles axis by axis.
  followed->transform().rotation(turn_.Get({turn, offsetRot}, [](const Turn& in) {
    return platform::Quat::Euler(in.target.EulerAngles() + in.offset);
  }));
}

}  // namespace velmo

/*
 * Each frame puts one object at another's position plus offsetPos, leaving its rotation alone.
 */
#include "ball/TransformFollow.h"

namespace velmo {

void TransformFollow::OnFrame() {
  platform::Object* target = targtTr.get();
  platform::Object* own = tr.get();
  if (target && own) own->transform().position(target->transform().position() + offsetPos);
}

}  // namespace velmo

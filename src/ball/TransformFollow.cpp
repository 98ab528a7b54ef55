#include "ball/TransformFollow.h"

#include "platform/scene/RefRemap.h"

namespace velmo {

void TransformFollow::OnFrame() {
  platform::Object* target = targtTr.get();
  platform::Object* own = tr.get();
  if (target && own) own->transform().position(target->transform().position() + offsetPos);
}

void TransformFollow::RemapRefs(platform::RefRemap& remap) { remap(targtTr); }

}  // namespace velmo

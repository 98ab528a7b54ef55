#include "track/DestroyPath.h"

#include "core/Names.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo {

void DestroyPath::OnTriggerEnter(platform::Collider& other) {
  platform::Object& part = other.object();
  if (!part.CompareTag(names::kPath)) return;
  // "Path" parts sit directly under their piece's root.
  if (platform::Object* piece = part.parent()) part.scene().Destroy(*piece);
}

}  // namespace velmo

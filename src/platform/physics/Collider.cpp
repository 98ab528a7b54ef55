/*
 * Keeps the physics world told of a collider as it is enabled, changed and disabled, with link_
 * showing whether the world holds it.
 */
#include "platform/physics/Collider.h"

#include "platform/app/Engine.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace velmo::platform {

Rigidbody* Collider::attachedRigidbody() const {
  const physics_detail::ColliderEntry* e = link_.get();
  return e ? e->attached : nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).Add(*this); }

void Collider::OnDisable() {
  if (link_.get()) PhysicsWorld::Of(engine()).Remove(*this);
}

void Collider::MarkChanged() {
  // A setter may run while unlinked; the new value then just stays in its field.
  if (link_.get()) PhysicsWorld::Of(engine()).MarkChanged(*this);
}

}  // namespace velmo::platform

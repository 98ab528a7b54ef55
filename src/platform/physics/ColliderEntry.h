#pragma once
// The world's record of one collider in Bullet (physics internals only).

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <cstdint>
#include <memory>

#include "platform/math/Quat.h"
#include "platform/physics/MoverBounds.h"

namespace velmo::platform {
struct Collider;
class Rigidbody;
}  // namespace velmo::platform

namespace velmo::platform::physics_detail {

enum class BodyKind { Static, Trigger, Dynamic, Kinematic };

struct ColliderEntry {
  Collider* collider = nullptr;  // null once removed (its record may outlive it while contacts are delivered)
  uint32_t id = 0;               // stable while the collider stays added, across rebuilds
  BodyKind kind = BodyKind::Static;
  int layer = 0;        // 0-31, as Bullet filters on it
  int objectLayer = 0;  // the object's own, which may be out of range
  Rigidbody* attached = nullptr;  // the body on this object or the nearest parent
  Rigidbody* hosted = nullptr;    // the body whose shape this collider is
  std::unique_ptr<btCollisionShape> shape;
  // The collider's center, scaled: Bullet holds the shape's pose, which is the
  // object's pose moved by this in the object's axes.
  Vec3 offset{};
  std::unique_ptr<btCollisionObject> object;
  uint64_t version = 0;  // the object's transform version last seen or written
  // For a collider the game moves by hand (not a body): the world turn that
  // Bullet's pose was made from, kept with the pose's basis while it holds.
  Quat turn{};
  // Its shape's bounds' half size, for a body too (see MoverBounds.h).
  ShapeExtent extent;
  Vec3 scale{};
  Vec3 velocityBeforeStep{};  // what a contact reports: the speed it came in with
  const btCollisionWorld* world = nullptr;  // set while in Bullet
  bool queued = false;  // waiting to be (re)built at the next step or ray cast

  bool isTrigger() const { return kind == BodyKind::Trigger; }
  bool isDynamic() const { return kind == BodyKind::Dynamic; }
  bool inBullet() const { return object != nullptr; }
  static ColliderEntry* Of(const btCollisionObject* o) {
    return o ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
  }
};

}  // namespace velmo::platform::physics_detail

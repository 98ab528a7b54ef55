#pragma once
// Colliders and the contact records handed to Component::OnTriggerEnter/Exit and
// Component::OnCollisionEnter/Exit. A collider without a Rigidbody on its object
// is static (it still follows its object when game code moves it); one on an
// object with a Rigidbody gives that body its shape; a trigger is a sensor that
// reports overlaps and never pushes.

#include <array>
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

class btCollisionShape;

namespace velmo::platform {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderEntry;
}

// A non-owning link to the world's bookkeeping; a copy (Instantiate) starts unlinked.
template <class T>
class PhysicsLink {
 public:
  PhysicsLink() = default;
  PhysicsLink(const PhysicsLink&) {}
  PhysicsLink& operator=(const PhysicsLink&) { return *this; }
  T* get() const { return target_; }
  void set(T* target) { target_ = target; }

 private:
  T* target_ = nullptr;
};

struct Collider : public Component {
  bool isTrigger() const { return isTrigger_; }
  void isTrigger(bool on) { isTrigger_ = on; MarkChanged(); }
  // Offset of the shape from the object's origin, in its local axes.
  Vec3 center() const { return center_; }
  void center(Vec3 c) { center_ = c; MarkChanged(); }
  float friction() const { return friction_; }
  void friction(float f) { friction_ = f; MarkChanged(); }
  float bounciness() const { return bounciness_; }
  void bounciness(float b) { bounciness_ = b; MarkChanged(); }
  // Flush neighbours with this flag roll as one surface: contacts on their shared
  // edges get the face's normal instead of the edge's.
  bool smoothSeams() const { return smoothSeams_; }
  void smoothSeams(bool on) { smoothSeams_ = on; MarkChanged(); }

  // The Rigidbody on this object or the nearest parent, while in the world.
  Rigidbody* attachedRigidbody() const;
  bool inWorld() const { return link_.get() != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  Collider* AsCollider() final { return this; }

  // The shape at this lossy scale, in the object's local frame without `center`.
  virtual btCollisionShape* CreateShape(Vec3 scale) const = 0;
  // Concave shapes cannot move under a dynamic body; they stay static or kinematic.
  virtual bool IsConcave() const { return false; }

 protected:
  Collider() = default;
  Collider(const Collider&) = default;
  // Rebuilds the Bullet side after a change of shape or flags.
  void MarkChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vec3 center_{};
  float friction_ = 0.5f;
  float bounciness_ = 0.0f;
  bool smoothSeams_ = false;
  PhysicsLink<physics_detail::ColliderEntry> link_;
};

struct ContactPoint {
  Vec3 point;       // on the other collider's surface
  Vec3 normal;      // from the other collider toward this one
  float separation;  // negative while the shapes overlap
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
  Object& object() const { return collider->object(); }
  // This side's velocity minus the other's, as they came into the step that touched.
  Vec3 relativeVelocity{};
  std::array<ContactPoint, 4> contacts{};
  int contactCount = 0;
};

}  // namespace velmo::platform

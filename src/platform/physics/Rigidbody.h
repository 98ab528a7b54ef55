#pragma once
// A body moved by the physics world. Its shape is the first solid collider on
// the same object. Dynamic bodies write their pose back to the object after
// each step; kinematic ones follow MovePosition/MoveRotation and push dynamic
// bodies they sweep through.
//
// drag and angularDrag damp like v *= 1 / (1 + drag * dt) per step (converted to
// Bullet's own damping coefficient for the step length, so it acts inside the
// solver's integration, after forces and gravity).

#include <cstdint>

#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"

class btRigidBody;

namespace velmo::platform {

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = 0b000111,
  FreezeRotation = 0b111000,
  FreezeAll = 0b111111,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody final : public ComponentOf<Rigidbody> {
 public:
  float mass() const { return mass_; }
  void mass(float m);
  float drag() const { return drag_; }
  void drag(float d);
  float angularDrag() const { return angularDrag_; }
  void angularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void useGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void isKinematic(bool on);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void maxAngularVelocity(float radPerSecond);
  RigidbodyConstraints constraints() const { return constraints_; }
  // Frozen axes keep no speed: their velocity parts are cleared at once.
  void constraints(RigidbodyConstraints c);

  Vec3 velocity() const;
  void velocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void angularVelocity(Vec3 w);

  // A continuous force (mass-dependent) applied over the next physics step the
  // body takes part in: the velocity changes by force * dt / mass.
  void AddForce(Vec3 force);
  // Kinematic bodies: reach this pose at the next step, pushing what is in the way.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  btRigidBody* body() const;
  // Mass, gravity and frozen axes onto a body in the world.
  void ApplySettings(btRigidBody& body, bool dynamic, Vec3 gravity) const;
  // Before each step: damping for this step length, spin within its limit, the forces added since the last.
  void PrepareStep(btRigidBody& body, float dt);
  void ClampSpin(btRigidBody& body) const;
  void Rebuild();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float maxAngularVelocity_ = 7.0f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Kept while the body is out of the world, handed to Bullet when it enters.
  Vec3 velocity_{};
  Vec3 angularVelocity_{};
  Vec3 pendingForce_{};
  float dampedStep_ = 0;  // the step length the body's damping was set for
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vec3 movePosition_{};
  Quat moveRotation_{};
  PhysicsLink<physics_detail::ColliderEntry> link_;
};

}  // namespace velmo::platform

/*
 * Holds a body's settings and requested motion, and passes them to its Bullet body while one
 * exists. Most setters store the value first, so it survives without a body, and then update a
 * live dynamic one. Damping and forces wait for PrepareStep, because they depend on the step about
 * to run. Enabling, disabling and switching between kinematic and dynamic go through
 * PhysicsWorld::BodyChanged, which has the object's colliders rebuilt. Velocity is read from
 * Bullet while a body exists and from the stored fields otherwise.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/app/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace velmo::platform {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

void CheckNotNegative(const char* what, float value) {
  // Written as a negated comparison so that NaN is rejected too.
  if (!(value >= 0)) throw std::invalid_argument(std::string(what) + " must be 0 or more, got " + std::to_string(value));
}

// Zeroes the components whose axis flag is set in c and passes the others through.
Vec3 Keep(Vec3 v, RigidbodyConstraints c, RigidbodyConstraints fx, RigidbodyConstraints fy, RigidbodyConstraints fz) {
  return {HasFlag(c, fx) ? 0.0f : v.x, HasFlag(c, fy) ? 0.0f : v.y, HasFlag(c, fz) ? 0.0f : v.z};
}
Vec3 KeepLinear(Vec3 v, RigidbodyConstraints c) {
  return Keep(v, c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
              RigidbodyConstraints::FreezePositionZ);
}
Vec3 KeepAngular(Vec3 v, RigidbodyConstraints c) {
  return Keep(v, c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
              RigidbodyConstraints::FreezeRotationZ);
}

// Bullet damps by (1 - d)^dt; this d gives the engine-style 1 / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
  // Without drag there is nothing to damp, and a zero dt would divide by zero below. For drag 1
  // and dt 0.02, d is 1 - 1.02^-50, about 0.63, and (1 - d)^0.02 is 1 / 1.02 again.
  if (drag <= 0 || dt <= 0) return 0;
  return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

}  // namespace

// Null when no collider entry is linked, and also when the entry's Bullet object is a plain
// collision object, since upcast checks the type. Callers have to handle null.
btRigidBody* Rigidbody::body() const {
  physics_detail::ColliderEntry* e = link_.get();
  return e ? btRigidBody::upcast(e->object.get()) : nullptr;
}

void Rigidbody::OnEnable() { Rebuild(); }
void Rigidbody::OnDisable() { Rebuild(); }

void Rigidbody::Rebuild() {
  // Templates never reach the world, and returning here also avoids creating the physics service
  // for them.
  if (object().isTemplate()) return;
  PhysicsWorld::Of(engine()).BodyChanged(object());
}

void Rigidbody::mass(float m) {
  if (!(m > 0)) throw std::invalid_argument("mass must be above 0, got " + std::to_string(m));
  mass_ = m;
  if (auto* b = body(); b && !isKinematic_) ApplySettings(*b, true, PhysicsWorld::Of(engine()).gravity());
}

void Rigidbody::drag(float d) {
  CheckNotNegative("drag", d);
  drag_ = d;
  // No step has length 0, so this makes the next PrepareStep work out the damping again, even if
  // dt stays the same.
  dampedStep_ = 0;
}

void Rigidbody::angularDrag(float d) {
  CheckNotNegative("angularDrag", d);
  angularDrag_ = d;
  dampedStep_ = 0;
}

void Rigidbody::maxAngularVelocity(float radPerSecond) {
  CheckNotNegative("maxAngularVelocity", radPerSecond);
  maxAngularVelocity_ = radPerSecond;
}

void Rigidbody::useGravity(bool on) {
  useGravity_ = on;
  if (auto* b = body(); b && !isKinematic_) ApplySettings(*b, true, PhysicsWorld::Of(engine()).gravity());
}

void Rigidbody::isKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  // A disabled body only records the new kind; OnEnable rebuilds with it later.
  if (isActiveAndEnabled()) Rebuild();
}

void Rigidbody::constraints(RigidbodyConstraints c) {
  constraints_ = c;
  // The stored velocities are masked as well as the live ones, so a body that enters the world
  // later doesn't bring back speed on a frozen axis.
  velocity_ = KeepLinear(velocity_, c);
  angularVelocity_ = KeepAngular(angularVelocity_, c);
  if (auto* b = body(); b && !isKinematic_) {
    ApplySettings(*b, true, PhysicsWorld::Of(engine()).gravity());
    b->setLinearVelocity(ToBt(KeepLinear(FromBt(b->getLinearVelocity()), c)));
    b->setAngularVelocity(ToBt(KeepAngular(FromBt(b->getAngularVelocity()), c)));
  }
}

Vec3 Rigidbody::velocity() const {
  auto* b = body();
  return b ? FromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::velocity(Vec3 v) {
  v = KeepLinear(v, constraints_);
  if (auto* b = body()) {
    b->setLinearVelocity(ToBt(v));
    // Setting a velocity doesn't wake a sleeping Bullet body. The forced form is used because
    // plain activate() ignores static and kinematic objects.
    b->activate(true);
  } else {
    velocity_ = v;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  auto* b = body();
  return b ? FromBt(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::angularVelocity(Vec3 w) {
  w = KeepAngular(w, constraints_);
  if (auto* b = body()) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  } else {
    angularVelocity_ = w;
  }
}

void Rigidbody::AddForce(Vec3 force) {
  // Forces add up until PrepareStep hands them over: 5 and then 3 along x act as a single 8.
  // Kinematic bodies drop them.
  if (!isKinematic_) pendingForce_ += force;
}

void Rigidbody::MovePosition(Vec3 position) {
  // A later call before the step replaces the earlier target. Position and rotation have separate
  // flags, so either can be requested alone, and the origin remains a valid target.
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
  moveRotation_ = rotation.Normalized();
  hasMoveRotation_ = true;
}

void Rigidbody::Sleep() {
  if (auto* b = body(); b && !isKinematic_) {
    // Speed is cleared first, otherwise the body would carry on with its old motion when woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (auto* b = body()) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  auto* b = body();
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::ApplySettings(btRigidBody& b, bool dynamic, Vec3 gravity) const {
  // Kinematic bodies take no mass, gravity or axis factors from here.
  if (!dynamic) return;
  btVector3 inertia(0, 0, 0);
  // Inertia depends on the shape as well as the mass, so it is recalculated on each call and then
  // turned into world space by updateInertiaTensor.
  b.getCollisionShape()->calculateLocalInertia(mass_, inertia);
  b.setMassProps(mass_, inertia);
  b.updateInertiaTensor();
  auto axisFactor = [&](RigidbodyConstraints flag) { return HasFlag(constraints_, flag) ? 0.0f : 1.0f; };
  b.setLinearFactor(btVector3(axisFactor(RigidbodyConstraints::FreezePositionX),
                              axisFactor(RigidbodyConstraints::FreezePositionY),
                              axisFactor(RigidbodyConstraints::FreezePositionZ)));
  b.setAngularFactor(btVector3(axisFactor(RigidbodyConstraints::FreezeRotationX),
                               axisFactor(RigidbodyConstraints::FreezeRotationY),
                               axisFactor(RigidbodyConstraints::FreezeRotationZ)));
  if (useGravity_) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(ToBt(gravity));
  } else {
    // The flag keeps Bullet's world from putting its own gravity on the body, while the zero below
    // removes what was set before.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::PrepareStep(btRigidBody& b, float dt) {
  // Damping needs a power per coefficient, so it is recomputed only when the step length or a drag
  // value has changed.
  if (dt != dampedStep_) {
    dampedStep_ = dt;
    b.setDamping(DampingFor(drag_, dt), DampingFor(angularDrag_, dt));
  }
  ClampSpin(b);
  if (pendingForce_ != Vec3::Zero()) {
    b.applyCentralForce(ToBt(pendingForce_));
    b.activate(true);
    // Cleared once handed over, so a force acts for one step and must be added again to continue.
    pendingForce_ = {};
  }
}

void Rigidbody::ClampSpin(btRigidBody& b) const {
  const btVector3 w = b.getAngularVelocity();
  const float rate = w.length();
  // Scales the whole vector, keeping the spin axis: with a limit of 7, a rate of 14 is halved. A
  // limit of 0 stops the spin.
  if (rate > maxAngularVelocity_ && rate > 0) b.setAngularVelocity(w * (maxAngularVelocity_ / rate));
}

}  // namespace velmo::platform

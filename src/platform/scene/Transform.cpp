/*
 * Turns world-space writes into local values and works world poses out from local ones on demand.
 * Reads go through Kept, which climbs the parents via WorkOutWorld only where nothing is kept.
 * Writes end in the local setters, whose Touch takes a new stamp, drops the kept poses below and
 * lists a watched transform with its scene.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo::platform {

Transform* Transform::parent() const {
  Object* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::position(Vec3 world) {
  Transform* p = parent();
  localPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::rotation(Quat q) {
  Transform* p = parent();
  localRotation(p ? p->rotation().Inverse() * q : q);
}

const Transform::WorldPose& Transform::WorkOutWorld() const {
  if (const Transform* p = parent()) {
    const WorldPose& up = p->Kept();
    // A parent at x = 10 with scale 2 puts a child at local x = 1 at 10 + 2 * 1 = 12. Scales
    // multiply axis by axis, whatever the rotations.
    world_ = {up.rotation * Scale(localPosition_, up.scale) + up.position, up.rotation * localRotation_,
              Scale(up.scale, localScale_)};
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  worldKept_ = true;
  return world_;
}

void Transform::ForgetWorld() {
  if (!worldKept_) return;
  worldKept_ = false;
  for (Object* child : owner_->children()) child->transform().ForgetWorld();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const WorldPose& w = Kept();
  return w.rotation * Scale(local, w.scale) + w.position;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const WorldPose& w = Kept();
  Vec3 s = w.scale;
  Vec3 v = w.rotation.Inverse() * (world - w.position);
  // An axis scaled to zero has no inverse, so it gives 0 instead of an infinity or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::Rotate(Vec3 eulerDeg) { localRotation(localRotation_ * Quat::Euler(eulerDeg)); }

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  position(point + q * (position() - point));
  rotation(q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) { rotation(Quat::LookRotation(target - position(), up)); }

uint64_t Transform::version() const {
  uint64_t v = ownVersion_;
  for (Transform* p = parent(); p; p = p->parent()) v = std::max(v, p->ownVersion_);
  return v;
}

void Transform::Watch() {
  carriesWatched_ = true;
  // Marking runs up to the root, so the walk can stop at a transform already watched: the call
  // that marked it went on through its parents.
  for (Transform* t = this; t && !t->watched_; t = t->parent()) t->watched_ = true;
}

void Transform::NoteChanged() {
  if (listed_) return;
  listed_ = true;
  owner_->scene().moved_.push_back(this);
}

}  // namespace velmo::platform

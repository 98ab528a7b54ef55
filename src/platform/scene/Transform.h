#pragma once
// Position, rotation and scale of an object, local to its parent.

#include <cstdint>

#include "platform/math/Quat.h"

namespace velmo::platform {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}

  Object& object() const { return *owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void localPosition(Vec3 p) { localPosition_ = p; Touch(); }
  Quat localRotation() const { return localRotation_; }
  void localRotation(Quat q) { localRotation_ = q.Normalized(); Touch(); }
  Vec3 localScale() const { return localScale_; }
  void localScale(Vec3 s) { localScale_ = s; Touch(); }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void localEulerAngles(Vec3 e) { localRotation(Quat::Euler(e)); }

  Vec3 position() const { return Kept().position; }
  void position(Vec3 p);
  Quat rotation() const { return Kept().rotation; }
  void rotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void eulerAngles(Vec3 e) { rotation(Quat::Euler(e)); }
  Vec3 lossyScale() const { return Kept().scale; }
  void SetPositionAndRotation(Vec3 p, Quat q) { position(p); rotation(q); }
  // position(), rotation() and lossyScale() at once. Worked out from the
  // parent's and kept until this transform or a parent changes, so reading a
  // pose again costs nothing and a pose is worked out once per change.
  struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  WorldPose World() const { return Kept(); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

  void Translate(Vec3 worldDelta) { position(position() + worldDelta); }
  void Rotate(Vec3 eulerDeg);  // about the object's own axes
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());

  // Raised on every change of this transform or any parent's, and by a move to
  // another parent; the physics adaptor compares it to tell a teleport from its
  // own writes. It is the latest stamp along the parents, and every change
  // takes a stamp later than all before it, so no change can leave it as it was.
  uint64_t version() const;

  // Watched transforms (the physics watches those of its colliders and every
  // parent of them) tell their scene when they change or their object changes
  // layer, so that only what moved is looked at again (Scene::TakeMoved).
  // Watch marks this transform as one that carries something watched, and
  // watches it and its parents.
  void Watch();
  bool watched() const { return watched_; }
  bool carriesWatched() const { return carriesWatched_; }

 private:
  friend class Object;
  friend class Scene;
  void Touch() {
    ownVersion_ = ++lastStamp_;
    ForgetWorld();
    if (watched_) NoteChanged();
  }
  const WorldPose& Kept() const { return worldKept_ ? world_ : WorkOutWorld(); }
  // Works out the world pose from the parent's (kept in turn) and keeps it.
  const WorldPose& WorkOutWorld() const;
  // Drops the kept world pose of this transform and of everything below it.
  // A kept pose below implies one kept here, so a walk stops where none is.
  // (The scene links the objects of a copy to their parents directly: none of
  // them has been read yet, and a kept copy made again is touched first.)
  void ForgetWorld();

  // Enters this transform in its scene's list of moved ones, once until taken.
  void NoteChanged();

  Object* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
  uint64_t ownVersion_ = 0;  // the stamp of this transform's last change
  static inline uint64_t lastStamp_ = 0;
  mutable WorldPose world_{};
  mutable bool worldKept_ = false;
  bool watched_ = false;
  bool carriesWatched_ = false;
  bool listed_ = false;  // in the scene's list of moved transforms
};

}  // namespace velmo::platform

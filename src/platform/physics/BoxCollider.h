#pragma once
// A box of `size` (full edge lengths) around the collider's center.

#include "platform/physics/Collider.h"

namespace velmo::platform {

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
 public:
  Vec3 size() const { return size_; }
  void size(Vec3 s);

  btCollisionShape* CreateShape(Vec3 scale) const override;

 private:
  Vec3 size_ = Vec3::One();
};

}  // namespace velmo::platform

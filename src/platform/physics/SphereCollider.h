#pragma once
// A sphere around the collider's center; a non-uniform scale uses its largest axis.

#include "platform/physics/Collider.h"

namespace velmo::platform {

class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
 public:
  float radius() const { return radius_; }
  void radius(float r);

  btCollisionShape* CreateShape(Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace velmo::platform

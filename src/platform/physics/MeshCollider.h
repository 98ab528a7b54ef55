#pragma once
// Triangles from vertex and index arrays, for track surfaces and fixed scenery.
// Concave, so it stays static or kinematic. Copies share the one triangle list.

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace velmo::platform {

struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three a triangle
};

class MeshCollider : public ComponentOf<MeshCollider, Collider> {
 public:
  // Throws std::invalid_argument naming the fault: a count not a multiple of three,
  // an index outside the vertices, or no triangle at all.
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
  const TriangleMesh* mesh() const { return mesh_.get(); }

  btCollisionShape* CreateShape(Vec3 scale) const override;
  bool IsConcave() const override { return true; }

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace velmo::platform

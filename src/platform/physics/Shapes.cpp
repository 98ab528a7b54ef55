// The shapes of the three collider kinds.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace velmo::platform {

using physics_detail::ToBt;

namespace {

void CheckPositive(const char* what, float v) {
  // Negated so that NaN, for which every comparison is false, is rejected along with zero and
  // negatives.
  if (!(v > 0)) throw std::invalid_argument(std::string(what) + " must be above 0, got " + std::to_string(v));
}

// A triangle mesh shape that owns Bullet's view of the shared arrays.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
 public:
  // The base constructor runs before the members are initialised, so it reads the raw pointer
  // before arrays is moved from. It also builds the bounding volume tree there, so the arrays must
  // already describe the mesh.
  OwnedMeshShape(std::unique_ptr<btTriangleIndexVertexArray> arrays, std::shared_ptr<const TriangleMesh> mesh)
      : btBvhTriangleMeshShape(arrays.get(), true), arrays_(std::move(arrays)), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::shared_ptr<const TriangleMesh> mesh_;  // the arrays point into it
};

}  // namespace

void BoxCollider::size(Vec3 s) {
  // All three axes are checked before the assignment, so a throw leaves the old size in place.
  CheckPositive("box size x", s.x);
  CheckPositive("box size y", s.y);
  CheckPositive("box size z", s.z);
  size_ = s;
  MarkChanged();
}

btCollisionShape* BoxCollider::CreateShape(Vec3 scale) const {
  // Bullet takes half extents: a scaled size of 4 on an axis is passed as 2.
  return new btBoxShape(ToBt(Scale(size_, scale) * 0.5f));
}

void SphereCollider::radius(float r) {
  CheckPositive("sphere radius", r);
  radius_ = r;
  MarkChanged();
}

btCollisionShape* SphereCollider::CreateShape(Vec3 scale) const {
  // Radius 0.5 with scale (1, 3, 2) gives 1.5.
  return new btSphereShape(radius_ * std::max({scale.x, scale.y, scale.z}));
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  // Every check comes before mesh_ is touched, so a rejected mesh leaves the previous one in use.
  if (indices.empty()) throw std::invalid_argument("mesh collider needs at least one triangle");
  if (indices.size() % 3 != 0)
    throw std::invalid_argument("mesh collider index count " + std::to_string(indices.size()) +
                                " is not a multiple of 3");
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size())
      throw std::invalid_argument("mesh collider index " + std::to_string(indices[i]) + " at position " +
                                  std::to_string(i) + " is outside the " + std::to_string(vertices.size()) +
                                  " vertices");
  // A new object replaces the old one instead of editing it, because shapes already created still
  // point into the old arrays and keep them alive.
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = std::move(vertices);
  mesh->indices = std::move(indices);
  mesh_ = std::move(mesh);
  MarkChanged();
}

btCollisionShape* MeshCollider::CreateShape(Vec3 scale) const {
  // No shape exists until SetMesh has succeeded once.
  if (!mesh_) return nullptr;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh_->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->indices.data());
  // Bytes from one triangle to the next, not from one index to the next.
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(mesh_->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->vertices.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  auto arrays = std::make_unique<btTriangleIndexVertexArray>();
  arrays->addIndexedMesh(part, PHY_INTEGER);
  auto* shape = new OwnedMeshShape(std::move(arrays), mesh_);
  // Scaling is set on the shape, so the shared vertices stay unscaled.
  shape->setLocalScaling(ToBt(scale));
  return shape;
}

}  // namespace velmo::platform

#pragma once
// Triangle mesh in memory: positions, normals, texture coordinates. Front faces
// wind clockwise as seen from outside, which is what a left-handed world needs:
// for a front triangle (a, b, c), Cross(b - a, c - a) points out of the surface.
// The renderer uploads a mesh once, keyed by id(); meshes are immutable, so
// "changing a mesh" means handing a renderer another one.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vec.h"

namespace velmo::platform {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

class Mesh {
 public:
  // Throws std::invalid_argument when the indices are not whole triangles or
  // point past the vertices.
  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  uint64_t id() const { return id_; }
  Vec3 boundsMin() const { return min_; }
  Vec3 boundsMax() const { return max_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  uint64_t id_;
  Vec3 min_{}, max_{};
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace velmo::platform

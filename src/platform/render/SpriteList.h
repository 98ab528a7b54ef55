#pragma once
// Soft see-through quads of one frame: every live particle (facing the camera,
// or stretched along its motion) and every blob shadow (lying on its ground).
// Pure CPU work; the renderer uploads the vertices in one go.

#include <vector>

#include "platform/math/Vec.h"
#include "platform/render/Mat4.h"

namespace velmo::platform {

class Scene;

struct SpriteVertex {
  float x, y, z;
  float cornerX, cornerY;  // -1..1 across the quad, for the soft edge
  float r, g, b, a;
};

class SpriteList {
 public:
  // `view` is the camera's world-to-view matrix (for the facing of sprites).
  void Build(const Scene& scene, const Mat4& view);
  const std::vector<SpriteVertex>& vertices() const { return vertices_; }
  size_t particleCount() const { return particles_; }

 private:
  void Quad(Vec3 centre, Vec3 halfA, Vec3 halfB, float r, float g, float b, float a);
  std::vector<SpriteVertex> vertices_;
  size_t particles_ = 0;
};

}  // namespace velmo::platform

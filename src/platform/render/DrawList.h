#pragma once
// One frame's opaque geometry, gathered from the scene's active mesh renderers
// and grouped so that each (material, mesh) pair is one instanced draw call.
// Pure CPU work; vectors are kept between frames, so steady frames do not allocate.

#include <cstdint>
#include <vector>

#include "platform/render/Mat4.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace velmo::platform {

class Scene;
class MeshRenderer;

class DrawList {
 public:
  struct Batch {
    const Material* material;
    const Mesh* mesh;
    uint32_t firstInstance;
    uint32_t instanceCount;
  };

  void Build(const Scene& scene);
  const std::vector<Batch>& batches() const { return batches_; }
  // Model matrices, batch by batch (Batch::firstInstance indexes here).
  const std::vector<Mat4>& instances() const { return instances_; }
  size_t drawCalls() const { return batches_.size(); }

 private:
  struct Item {
    const Material* material;
    const Mesh* mesh;
    const MeshRenderer* renderer;
  };
  std::vector<Item> items_;
  std::vector<Batch> batches_;
  std::vector<Mat4> instances_;
};

}  // namespace velmo::platform

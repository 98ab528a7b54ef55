#pragma once
// Draws a mesh with a material at its object's transform. Copies made by
// Instantiate share the mesh and the material, so a scrolled texture offset
// on a shared material scrolls every copy; material() makes this renderer's
// own copy first, for a change that only this one should show.

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace velmo::platform {

class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), material_(std::move(material)) {}
  // A copy shares the material, even one the original made its own.
  MeshRenderer(const MeshRenderer& other)
      : ComponentOf<MeshRenderer>(other), mesh_(other.mesh_), material_(other.material_) {}

  const MeshPtr& mesh() const { return mesh_; }
  void mesh(MeshPtr m) { mesh_ = std::move(m); }

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void sharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
  }
  // This renderer's own material, copied from the shared one on first use.
  Material& material();

  // Made again for a pooled copy: the material it made its own in its last use
  // (a moving texture, a level number) is kept for when it next asks for one.
  void RebuildFrom(const Component& original) override;

 private:
  MeshPtr mesh_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  std::shared_ptr<Material> spare_;  // held by nothing else
};

}  // namespace velmo::platform

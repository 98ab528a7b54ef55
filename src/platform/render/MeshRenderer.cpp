/*
 * Gives a renderer a private material on demand and saves that allocation when a pooled copy is
 * rebuilt.
 */
#include "platform/render/MeshRenderer.h"

namespace velmo::platform {

Material& MeshRenderer::material() {
  if (!ownsMaterial_ || !material_) {
    if (spare_) {
      *spare_ = material_ ? *material_ : Material{};
      material_ = std::move(spare_);
    } else {
      material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    }
    ownsMaterial_ = true;
  }
  return *material_;
}

void MeshRenderer::RebuildFrom(const Component& original) {
  // Taken out before the base class rebuild, and only when nobody else holds it, because
  // material() later overwrites the spare in place.
  std::shared_ptr<Material> own = ownsMaterial_ && material_.use_count() == 1 ? std::move(material_) : nullptr;
  ComponentOf<MeshRenderer>::RebuildFrom(original);
  spare_ = std::move(own);
}

}  // namespace velmo::platform

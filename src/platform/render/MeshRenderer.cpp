#include "platform/render/MeshRenderer.h"

namespace velmo::platform {

Material& MeshRenderer::material() {
  if (!ownsMaterial_ || !material_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *material_;
}

}  // namespace velmo::platform

/*
 * Collects the renderers that have something to draw, sorts them so that equal (material, mesh)
 * pairs lie side by side, then writes one batch per run and one matrix per renderer. The second
 * loop depends on that sorted order.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo::platform {

void DrawList::Build(const Scene& scene) {
  items_.clear();
  batches_.clear();
  instances_.clear();
  for (Component* c : scene.components()) {
    auto* r = dynamic_cast<MeshRenderer*>(c);
    if (!r || !r->isActiveAndEnabled() || !r->mesh() || !r->sharedMaterial()) continue;
    if (r->mesh()->indices().empty()) continue;
    items_.push_back({r->sharedMaterial().get(), r->mesh().get(), r});
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.material != b.material) return a.material < b.material;
    return a.mesh->id() < b.mesh->id();
  });
  for (const Item& item : items_) {
    // Comparing with the last batch alone is enough, as equal pairs are adjacent: items A, A, B
    // give batches starting at 0 and 2.
    if (batches_.empty() || batches_.back().material != item.material || batches_.back().mesh != item.mesh)
      batches_.push_back({item.material, item.mesh, static_cast<uint32_t>(instances_.size()), 0});
    const Transform& t = item.renderer->transform();
    instances_.push_back(Trs(t.position(), t.rotation(), t.lossyScale()));
    ++batches_.back().instanceCount;
  }
}

}  // namespace velmo::platform

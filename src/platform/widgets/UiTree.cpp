#include "platform/widgets/UiTree.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo::platform {
namespace {
int SortOrder(const UiRect& r) {
  const Canvas* c = r.object().GetComponent<Canvas>();
  return c ? c->sortOrder : 0;
}
}  // namespace

void UiTree::ForEachShown(const Scene& scene, const Visit& visit) {
  roots_.clear();
  for (Component* c : scene.components()) {
    auto* r = dynamic_cast<UiRect*>(c);
    if (r && r->isActiveAndEnabled() && !r->ParentRect()) roots_.push_back(r);
  }
  std::stable_sort(roots_.begin(), roots_.end(),
                   [](const UiRect* a, const UiRect* b) { return SortOrder(*a) < SortOrder(*b); });
  const CanvasRect canvas{0, 0, UiRect::kCanvasWidth, UiRect::kCanvasHeight};
  for (UiRect* r : roots_) Walk(r->object(), canvas, visit);
}

void UiTree::Walk(Object& object, const CanvasRect& parentRect, const Visit& visit) {
  if (!object.activeInHierarchy()) return;
  CanvasRect rect = parentRect;
  if (auto* r = object.GetComponent<UiRect>(); r && r->enabled()) {
    rect = r->Resolve(parentRect);
    visit(*r, rect);
  }
  // By index: a visit may not add children, but the vector may be shared by reference.
  const auto& children = object.children();
  for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], rect, visit);
}

}  // namespace velmo::platform

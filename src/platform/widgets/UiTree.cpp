#include "platform/widgets/UiTree.h"

#include <utility>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo::platform {
namespace {
int SortOrder(const UiRect& r) {
  const Canvas* c = r.object().GetComponent<Canvas>();
  return c ? c->sortOrder : 0;
}
}  // namespace

void UiTree::CollectRoots(const Scene& scene) {
  roots_.clear();
  // Walked at every pointer frame: the scene keeps its list of rects between
  // changes, so this costs a walk of the rects, not of the whole scene.
  for (Component* c : scene.ComponentsOfType<UiRect>()) {
    auto* r = static_cast<UiRect*>(c);
    if (r->isActiveAndEnabled() && !r->ParentRect()) roots_.push_back(r);
  }
  // Insertion sort keeps equal orders in scene order without the buffer std::stable_sort allocates;
  // there are only a handful of roots.
  for (size_t i = 1; i < roots_.size(); ++i)
    for (size_t j = i; j > 0 && SortOrder(*roots_[j]) < SortOrder(*roots_[j - 1]); --j) std::swap(roots_[j], roots_[j - 1]);
}

}  // namespace velmo::platform

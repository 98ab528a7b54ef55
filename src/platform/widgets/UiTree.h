#pragma once
// Walks the shown interface in drawing order: root elements (a UiRect with no
// UiRect above it) by their Canvas order, then each tree depth first, children
// in order; later elements draw over earlier ones and take the pointer first.
// Hidden objects and everything below them are skipped.

#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/widgets/UiRect.h"

namespace velmo::platform {

class Scene;

// Marks a root of the interface (a screen or an overlay) and orders roots:
// higher sortOrder draws later, on top.
class Canvas final : public ComponentOf<Canvas> {
 public:
  int sortOrder = 0;
};

// A template, so a visit costs no heap allocation each frame.
class UiTree {
 public:
  // visit(UiRect& element, const CanvasRect& rect) for every shown element.
  template <class Visit>
  void ForEachShown(const Scene& scene, Visit&& visit) {
    CollectRoots(scene);
    const Vec2 size = scene.engine().canvasSize();
    const CanvasRect canvas{0, 0, size.x, size.y};
    for (UiRect* r : roots_) Walk(r->object(), canvas, visit);
  }

 private:
  void CollectRoots(const Scene& scene);
  template <class Visit>
  void Walk(Object& object, const CanvasRect& parentRect, Visit& visit) {
    if (!object.activeInHierarchy()) return;
    CanvasRect rect = parentRect;
    if (auto* r = object.GetComponent<UiRect>(); r && r->enabled()) {
      rect = r->Resolve(parentRect);
      visit(*r, rect);
    }
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], rect, visit);
  }
  std::vector<UiRect*> roots_;
};

}  // namespace velmo::platform

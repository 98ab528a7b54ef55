#pragma once
// Walks the shown interface in drawing order: root elements (a UiRect with no
// UiRect above it) by their Canvas order, then each tree depth first, children
// in order; later elements draw over earlier ones and take the pointer first.
// Hidden objects and everything below them are skipped.

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/widgets/UiRect.h"

namespace velmo::platform {

class Scene;

// Marks a root of the interface (a screen or an overlay) and orders roots:
// higher sortOrder draws later, on top.
class Canvas : public ComponentOf<Canvas> {
 public:
  int sortOrder = 0;
};

class UiTree {
 public:
  using Visit = std::function<void(UiRect& element, const CanvasRect& rect)>;
  void ForEachShown(const Scene& scene, const Visit& visit);

 private:
  void Walk(Object& object, const CanvasRect& parentRect, const Visit& visit);
  std::vector<UiRect*> roots_;
};

}  // namespace velmo::platform

/*
 * Turns anchors, pivot, position and size into a canvas rect one level at a time; CanvasBounds
 * recurses up to the root, so each parent is resolved before its child.
 */
#include "platform/widgets/UiRect.h"

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"

namespace velmo::platform {

CanvasRect UiRect::Resolve(const CanvasRect& parent) const {
  float ax0 = parent.x + parent.width * anchorMin.x, ax1 = parent.x + parent.width * anchorMax.x;
  float ay0 = parent.y + parent.height * anchorMin.y, ay1 = parent.y + parent.height * anchorMax.y;
  float w = (ax1 - ax0) + size.x, h = (ay1 - ay0) + size.y;
  // Stretch(20) in a 1080 wide parent gives w 1040 and refX 540, so x is 540 - 520 = 20.
  float refX = ax0 + (ax1 - ax0) * pivot.x, refY = ay0 + (ay1 - ay0) * pivot.y;
  return {refX + position.x - w * pivot.x, refY + position.y - h * pivot.y, w, h};
}

UiRect* UiRect::ParentRect() const {
  for (Object* p = object().parent(); p; p = p->parent())
    if (auto* r = p->GetComponent<UiRect>()) return r;
  return nullptr;
}

CanvasRect UiRect::CanvasBounds() const {
  UiRect* parent = ParentRect();
  if (parent) return Resolve(parent->CanvasBounds());
  const Vec2 canvas = engine().canvasSize();
  return Resolve({0, 0, canvas.x, canvas.y});
}

}  // namespace velmo::platform

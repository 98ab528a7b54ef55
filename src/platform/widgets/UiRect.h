#pragma once
// Where a user-interface element sits on the 1080x1920 portrait canvas,
// (0,0) top-left, y down. Its anchors are fractions of the parent's rect
// (the nearest ancestor with a UiRect, else the whole canvas); `size` is added
// to the anchored span and `position` moves the pivot from its anchor point.
// With both anchors at one point, size is simply the element's size.

#include "platform/math/Canvas.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo::platform {

struct CanvasRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class UiRect final : public ComponentOf<UiRect> {
 public:

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};

  // Sets both anchors and the pivot to one point of the parent: (0,0) top-left, (1,1) bottom-right.
  UiRect& Anchor(Vec2 point) {
    anchorMin = anchorMax = pivot = point;
    return *this;
  }
  // Stretches over the parent, inset by `margin` on every side.
  UiRect& Stretch(float margin = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    position = {0, 0};
    size = {-2 * margin, -2 * margin};
    return *this;
  }

  CanvasRect Resolve(const CanvasRect& parent) const;
  // The rect on the canvas, through every parent's layout.
  CanvasRect CanvasBounds() const;
  // The nearest ancestor's UiRect, or null at a root.
  UiRect* ParentRect() const;
};

}  // namespace velmo::platform

#pragma once
// Shows an object's local position, taken as a point in a small 3D row, on
// the flat interface: x and y move its rect (y up), and depth z shrinks and
// fades it, so the shop's row of balls reads as a row seen from the front.

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo::ui {

class DepthProjection : public platform::ComponentOf<DepthProjection> {
 public:
  float pixelsPerUnit = 260;
  float shrinkPerUnit = 0.45f;
  float fadePerUnit = 0.3f;
  float minAlpha = 0.25f;

  void OnSetUp() override;
  void OnLateFrame() override;

 private:
  platform::Vec2 restSize_{};
};

}  // namespace velmo::ui

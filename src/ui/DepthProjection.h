#pragma once
// Shows an object's local position, taken as a point in a small 3D row, on
// the flat interface: x and y move its rect (y up), and depth z shrinks and
// fades it (its mesh and images, and its children's images), so the shop's row of balls reads as a row
// seen from the front; elements far to either side fade out.

#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo::ui {

class DepthProjection : public platform::ComponentOf<DepthProjection> {
 public:
  float pixelsPerUnit = 260;
  float shrinkPerUnit = 0.45f;
  float fadePerUnit = 0.3f;
  float minAlpha = 0.25f;
  // Past this many pixels from the row's middle an element fades out over fadeWidth.
  float visibleHalfWidth = 420;
  float fadeWidth = 90;

  void OnSetUp() override;
  void OnLateFrame() override;

 private:
  platform::Vec2 restSize_{};
  // The alpha each faded graphic (own mesh and image, then the children's images) has at rest.
  std::vector<float> restAlpha_;
};

}  // namespace velmo::ui

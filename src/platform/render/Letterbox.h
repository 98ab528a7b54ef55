#pragma once
// The portrait canvas fitted into a framebuffer or window of any shape: as
// large as it fits, centred, with bars on the two other sides.

#include "platform/math/Canvas.h"
#include "platform/math/Vec.h"

namespace velmo::platform {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // y counts from the top
};


PixelRect FitCanvas(int width, int height);
// A window point (pixels, (0,0) top-left) as a canvas point; outside the
// fitted canvas it lands beyond 0..1080 / 0..1920.
Vec2 WindowToCanvas(Vec2 windowPoint, int width, int height);

}  // namespace velmo::platform

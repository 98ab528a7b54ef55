#pragma once
// The portrait canvas fitted into a framebuffer or window of any shape: as
// large as it fits, centred, with bars on the two other sides. A canvas
// extended for a taller screen (Engine::SetCanvasHeight) fills such a screen.

#include "platform/math/Canvas.h"
#include "platform/math/Vec.h"

namespace velmo::platform {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // y counts from the top
};

// The canvas height that fills a surface of that shape: 1920 for 9:16 and
// wider, taller for taller surfaces up to kCanvasTallestHeight.
float CanvasHeightToFill(int width, int height);

PixelRect FitCanvas(int width, int height, float canvasHeight = kCanvasHeight);
// A window point (pixels, (0,0) top-left) as a canvas point; outside the
// fitted canvas it lands beyond 0..1080 / 0..canvasHeight.
Vec2 WindowToCanvas(Vec2 windowPoint, int width, int height, float canvasHeight = kCanvasHeight);

}  // namespace velmo::platform

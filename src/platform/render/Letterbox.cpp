#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace velmo::platform {

PixelRect FitCanvas(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  float scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
  int w = std::max(1, static_cast<int>(std::lround(kCanvasWidth * scale)));
  int h = std::max(1, static_cast<int>(std::lround(kCanvasHeight * scale)));
  return {(width - w) / 2, (height - h) / 2, w, h};
}

Vec2 WindowToCanvas(Vec2 p, int width, int height) {
  PixelRect r = FitCanvas(width, height);
  if (r.width == 0) return {};
  return {(p.x - r.x) * kCanvasWidth / r.width, (p.y - r.y) * kCanvasHeight / r.height};
}

}  // namespace velmo::platform

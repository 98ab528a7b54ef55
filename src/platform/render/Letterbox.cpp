/*
 * Works out the pixel rectangle the canvas takes up in a surface, and maps window points back
 * through that same rectangle.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace velmo::platform {

float CanvasHeightToFill(int width, int height) {
  if (width <= 0 || height <= 0) return kCanvasHeight;
  return std::clamp(kCanvasWidth * static_cast<float>(height) / static_cast<float>(width), kCanvasHeight,
                    kCanvasTallestHeight);
}

PixelRect FitCanvas(int width, int height, float canvasHeight) {
  if (width <= 0 || height <= 0) return {};
  // The smaller ratio lets both sides fit: a 1080x1920 canvas in a 1920x1080 surface scales by
  // 0.5625, giving 608x1080 at x = 656.
  float scale = std::min(width / kCanvasWidth, height / canvasHeight);
  int w = std::max(1, static_cast<int>(std::lround(kCanvasWidth * scale)));
  int h = std::max(1, static_cast<int>(std::lround(canvasHeight * scale)));
  return {(width - w) / 2, (height - h) / 2, w, h};
}

Vec2 WindowToCanvas(Vec2 p, int width, int height, float canvasHeight) {
  PixelRect r = FitCanvas(width, height, canvasHeight);
  // Fitted sides are at least 1, so zero here means an empty surface.
  if (r.width == 0) return {};
  return {(p.x - r.x) * kCanvasWidth / r.width, (p.y - r.y) * canvasHeight / r.height};
}

}  // namespace velmo::platform

#pragma once
// A perspective camera: looks along its object's +z, left-handed (+x right,
// +y up). Screen points are canvas pixels, (0,0) top-left; the canvas
// (1080x1920 unless the renderer sets the viewport to the engine's canvas
// size) maps onto the whole view. Works headless: nothing here needs a GL context.

#include "platform/math/Canvas.h"
#include "platform/math/LastResult.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo::platform {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Camera final : public ComponentOf<Camera> {
 public:

  float fieldOfView = 60;  // vertical, degrees, at 9:16 or wider; a taller view keeps the 9:16 width
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // The first active, enabled camera of the current engine's scene; null if none.
  static Camera* main();

  // The drawn size in canvas pixels.
  Vec2 viewportSize() const { return viewport_; }
  void viewportSize(Vec2 pixels);
  float aspect() const { return viewport_.x / viewport_.y; }

  // Starts on the near plane.
  Ray ScreenPointToRay(Vec2 canvasPixels) const;
  // x, y in canvas pixels; z is the depth in world units in front of the camera
  // (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // Column-major, for the renderer: world to camera space, and camera space to
  // GL clip space (depth -1 at the near plane, +1 at the far plane).
  void ViewMatrix(float out[16]) const;
  void ProjectionMatrix(float out[16]) const;

 private:
  float TanHalfFov() const;
  Vec2 viewport_{kCanvasWidth, kCanvasHeight};
  // TanHalfFov kept for the field of view and viewport it was worked out for:
  // every ray needs it and the tangent is dear.
  struct TanInputs {
    float fieldOfView;
    Vec2 viewport;
  };
  mutable LastResult<TanInputs, float> tan_;
};

}  // namespace velmo::platform

#pragma once
// The scene's bend controller: two amounts that curve the rendered world
// away from the camera. Game code writes them (usually every frame of play);
// the renderer reads the first active one each frame and hands both to the
// vertex shader. Header-only so game code needs no GL to use it.
//
// How the amounts bend a point (the shader does the same in view space,
// +z forward): with d the point's depth in front of the camera,
//   x += bendX * kBendScale * d * d      (positive X bends the far world right)
//   y -= bendY * kBendScale * d * d      (positive Y bends it down, away)
// Points at or behind the camera are not moved.

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo::platform {

class CurvedWorld : public ComponentOf<CurvedWorld> {
 public:
  // Chosen so that a bend of 10 shifts geometry 60 m ahead by about 7 m:
  // clearly curved, while the piece under the ball stays flat.
  static constexpr float kBendScale = 0.0002f;

  float bendX() const { return bendX_; }
  void bendX(float x) { bendX_ = x; }
  float bendY() const { return bendY_; }
  void bendY(float y) { bendY_ = y; }

  // The bend of a point already in view space (+x right, +y up, +z forward).
  static constexpr Vec3 BendViewPoint(Vec3 view, float bendX, float bendY) {
    float d = view.z > 0 ? view.z : 0.0f;
    float k = kBendScale * d * d;
    return {view.x + bendX * k, view.y - bendY * k, view.z};
  }

 private:
  float bendX_ = 0;
  float bendY_ = 0;
};

}  // namespace velmo::platform

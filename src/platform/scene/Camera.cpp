/*
 * Converts between world space and canvas pixels and builds the renderer's matrices. Everything
 * rests on TanHalfFov and the object's transform, so rays, projected points and the drawn picture
 * agree. The viewport must be set to the drawn size for that to hold.
 */
#include "platform/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"

namespace velmo::platform {

Camera* Camera::main() {
  Engine* engine = Engine::Current();
  return engine ? engine->scene().FindObjectOfType<Camera>() : nullptr;
}

void Camera::viewportSize(Vec2 pixels) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(pixels.x > 0) || !(pixels.y > 0))
    throw std::invalid_argument("camera viewport must be wider and taller than 0, got " + std::to_string(pixels.x) +
                                "x" + std::to_string(pixels.y));
  viewport_ = pixels;
}

// The field of view is the 9:16 canvas's; a taller view keeps that width and
// sees further up and down.
float Camera::TanHalfFov() const {
  return tan_.Get({fieldOfView, viewport_}, [](const TanInputs& in) {
    // Height relative to a 9:16 view of the same width: 1080x2400 gives 1.25. The tangent grows by
    // 1.25 while the aspect falls from 0.5625 to 0.45, so their product, the half width, stays the
    // same.
    const float tallness = in.viewport.y * kCanvasWidth / (in.viewport.x * kCanvasHeight);
    return std::tan(in.fieldOfView * 0.5f * 0.017453292519943295f) * std::max(1.0f, tallness);
  });
}

Ray Camera::ScreenPointToRay(Vec2 canvasPixels) const {
  const float ndcX = 2 * canvasPixels.x / viewport_.x - 1;
  // Pixel y grows downwards and view y upwards, hence the flip: row 0 gives 1.
  const float ndcY = 1 - 2 * canvasPixels.y / viewport_.y;
  const float t = TanHalfFov();
  const Vec3 local{ndcX * t * aspect(), ndcY * t, 1};
  const Quat rot = transform().rotation();
  const Vec3 through = rot * local;
  // The unnormalized vector has depth 1 along the view axis, so scaling it by the near distance
  // lands exactly on the near plane.
  return {transform().position() + through * nearClipPlane, through.Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = transform().rotation().Inverse() * (world - transform().position());
  const float t = TanHalfFov();
  // Keeps the divisions below finite for a point level with the camera; the returned z is the true
  // depth. Behind the camera x and y come out mirrored, so check z first.
  const float depth = std::fabs(v.z) > 1e-7f ? v.z : 1e-7f;
  const float ndcX = v.x / (depth * t * aspect());
  const float ndcY = v.y / (depth * t);
  return {(ndcX + 1) * 0.5f * viewport_.x, (1 - ndcY) * 0.5f * viewport_.y, v.z};
}

void Camera::ViewMatrix(float out[16]) const {
  const Quat rot = transform().rotation();
  const Vec3 p = transform().position();
  const Vec3 axes[3] = {rot * Vec3::Right(), rot * Vec3::Up(), rot * Vec3::Forward()};
  for (int row = 0; row < 3; ++row) {
    out[0 + row] = axes[row].x;
    out[4 + row] = axes[row].y;
    out[8 + row] = axes[row].z;
    // Moves the camera's position to the origin, measured along each camera axis.
    out[12 + row] = -Dot(axes[row], p);
  }
  out[3] = out[7] = out[11] = 0;
  out[15] = 1;
}

void Camera::ProjectionMatrix(float out[16]) const {
  const float f = 1 / TanHalfFov();
  const float n = nearClipPlane, r = farClipPlane;
  for (int i = 0; i < 16; ++i) out[i] = 0;
  out[0] = f / aspect();
  out[5] = f;
  out[10] = (r + n) / (r - n);
  // Copies view z into w, so the divide is by depth. At z = n, entries 10 and 14 sum to -n, giving
  // -1; at z = r they give +1.
  out[11] = 1;
  out[14] = -2 * r * n / (r - n);
}

}  // namespace velmo::platform

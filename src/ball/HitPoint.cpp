#include "ball/HitPoint.h"

#include <cmath>

namespace velmo {

float RoundToFourDecimals(float value) {
  // nearbyint follows the default rounding mode, which rounds halves to even.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10000.0) / 10000.0);
}

float SidewaysFromCamera(const platform::Transform& camera, platform::Vec3 point) {
  return Dot(point - camera.position(), camera.right());
}

}  // namespace velmo

#pragma once
// Rotations as unit quaternions. Euler angles are degrees applied z first,
// then x, then y, all about the fixed world axes.

#include <cmath>

#include "platform/math/Vec.h"

namespace velmo::platform {

struct Quat {
  float w = 1, x = 0, y = 0, z = 0;

  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Rotation whose forward (+z) looks along `forward`, with `up` as close to +y as it can be.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat Slerp(Quat a, Quat b, float t);

  // In the header: every frame turns many points and rotations, and a call
  // costs about as much as the arithmetic.
  constexpr Quat operator*(Quat o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
  }
  constexpr Vec3 operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  bool operator==(const Quat&) const = default;
  Quat Inverse() const { return {w, -x, -y, -z}; }
  Quat Normalized() const {
    const float l = std::sqrt(w * w + x * x + y * y + z * z);
    if (l < 1e-12f) return Identity();
    return {w / l, x / l, y / l, z / l};
  }
  // Euler angles in degrees, each in [0, 360), in the convention above.
  Vec3 EulerAngles() const;

 private:
  // AngleAxis for an axis of length 1.
  static Quat AboutUnitAxis(float degrees, Vec3 unitAxis);
};

// Angle between two rotations in degrees.
float Angle(Quat a, Quat b);

}  // namespace velmo::platform

#pragma once
// Rotations as unit quaternions. Euler angles are degrees applied z first,
// then x, then y, all about the fixed world axes.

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

  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;
  bool operator==(const Quat&) const = default;
  Quat Inverse() const { return {w, -x, -y, -z}; }
  Quat Normalized() const;
  // Euler angles in degrees, each in [0, 360), in the convention above.
  Vec3 EulerAngles() const;

 private:
  // AngleAxis for an axis of length 1.
  static Quat AboutUnitAxis(float degrees, Vec3 unitAxis);
};

// Angle between two rotations in degrees.
float Angle(Quat a, Quat b);

}  // namespace velmo::platform

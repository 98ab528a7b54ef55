#pragma once
// Column-major 4x4 matrices as GL takes them, and the few operations the
// renderer needs on the CPU side.

#include <array>

#include "platform/math/Quat.h"

namespace velmo::platform {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  static Mat4 FromArray(const float* values);
};

Mat4 operator*(const Mat4& a, const Mat4& b);
// Translation, rotation, scale, applied scale first.
Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale);
Vec3 TransformPoint(const Mat4& m, Vec3 p);

}  // namespace velmo::platform

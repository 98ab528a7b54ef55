/*
 * Builds and multiplies matrices through the (row, col) accessor, so storage order matters only in
 * FromArray, which takes its sixteen values column by column.
 */
#include "platform/render/Mat4.h"

namespace velmo::platform {

Mat4 Mat4::FromArray(const float* values) {
  Mat4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = values[i];
  return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
      r(row, col) = s;
    }
  return r;
}

// Each column is a rotated axis stretched by its own scale, the same as multiplying the three
// matrices out. It needs a unit quaternion, since q is not normalized here.
Mat4 Trs(Vec3 p, Quat q, Vec3 s) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r(1, 0) = 2 * (xy + wz) * s.x;
  r(2, 0) = 2 * (xz - wy) * s.x;
  r(0, 1) = 2 * (xy - wz) * s.y;
  r(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r(2, 1) = 2 * (yz + wx) * s.y;
  r(0, 2) = 2 * (xz + wy) * s.z;
  r(1, 2) = 2 * (yz - wx) * s.z;
  r(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r(0, 3) = p.x;
  r(1, 3) = p.y;
  r(2, 3) = p.z;
  return r;
}

// Treats p as having w = 1, so the translation applies; the bottom row is ignored.
Vec3 TransformPoint(const Mat4& m, Vec3 p) {
  return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
          m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
          m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

}  // namespace velmo::platform

#include "ball/VectorBlend.h"

#include <algorithm>
#include <cmath>

namespace velmo {

using platform::Vec3;

Vec3 LerpClamped(Vec3 a, Vec3 b, float u) { return platform::Lerp(a, b, std::clamp(u, 0.0f, 1.0f)); }

Vec3 SlerpVectors(Vec3 a, Vec3 b, float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  const float la = a.Length(), lb = b.Length();
  if (la < 1e-6f || lb < 1e-6f) return platform::Lerp(a, b, u);
  const Vec3 da = a / la, db = b / lb;
  const float cosAngle = std::clamp(platform::Dot(da, db), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  if (angle < 1e-5f) return platform::Lerp(a, b, u);
  // Turn about the axis between them; opposite vectors turn about any perpendicular.
  Vec3 axis = platform::Cross(da, db);
  if (axis.Length() < 1e-6f) {
    axis = platform::Cross(da, std::fabs(da.x) < 0.9f ? Vec3::Right() : Vec3::Up());
  }
  axis = axis.Normalized();
  const float turn = angle * u;
  // Rodrigues' rotation of da by `turn` about the axis (perpendicular to da).
  const Vec3 dir = da * std::cos(turn) + platform::Cross(axis, da) * std::sin(turn);
  return dir * (la + (lb - la) * u);
}

}  // namespace velmo

#pragma once
// Front faces must wind clockwise seen from outside, or back-face culling in
// the left-handed world removes the faces the camera looks at.

#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

namespace velmo::testing {

inline void ExpectFacesOutward(const platform::Mesh& mesh, platform::Vec3 inside) {
  ASSERT_GT(mesh.triangleCount(), 0u);
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (size_t t = 0; t < idx.size(); t += 3) {
    platform::Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
    platform::Vec3 n = Cross(b - a, c - a);
    if (n.Length() < 1e-7f) continue;  // degenerate slivers at poles draw nothing
    platform::Vec3 centre = (a + b + c) / 3;
    EXPECT_GT(Dot(n, centre - inside), 0) << "triangle " << t / 3 << " faces inward";
    EXPECT_GT(Dot(n, v[idx[t]].normal), 0) << "triangle " << t / 3 << " disagrees with its vertex normal";
  }
}

}  // namespace velmo::testing

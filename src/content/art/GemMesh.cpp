/*
 * Builds a cut stone in one walk round the y axis, each side adding pavilion, crown and table
 * triangles.
 */
#include "content/art/GemMesh.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/MeshShapes.h"

namespace velmo::content::art {
namespace {

using platform::Vec3;

Vec3 Around(int i, int n, float radius, float y) {
  // At i = n the angle is a full turn, so the last side closes onto the first.
  float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

}  // namespace

platform::MeshPtr GemMesh(float radius, float height, int sides) {
  if (sides < 3) throw std::invalid_argument("gem sides must be at least 3, got " + std::to_string(sides));
  std::vector<Vec3> tris;
  // Table at 0.4 and tip at -0.6 span the full height: 0.8 gives y from 0.32 to -0.48.
  float girdle = height * 0.15f, top = height * 0.4f, table = radius * 0.55f;
  Vec3 tip{0, -height * 0.6f, 0}, tableCentre{0, top, 0};
  for (int i = 0; i < sides; ++i) {
    Vec3 g0 = Around(i, sides, radius, girdle), g1 = Around(i + 1, sides, radius, girdle);
    Vec3 t0 = Around(i, sides, table, top), t1 = Around(i + 1, sides, table, top);
    tris.insert(tris.end(), {tip, g0, g1, g0, g1, t1, g0, t1, t0, tableCentre, t0, t1});
  }
  return platform::shapes::ConvexSolid(tris, {0, 0, 0});
}

}  // namespace velmo::content::art

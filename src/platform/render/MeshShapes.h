#pragma once
// Procedural meshes, centred on the origin unless said otherwise. Texture
// coordinates run 0..1 across each face (sides of round shapes: around, up).

#include <optional>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/render/Mesh.h"

namespace velmo::platform::shapes {

MeshPtr Box(Vec3 size = {1, 1, 1});
MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Upright along y.
MeshPtr Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
// Lying in the xz plane, facing up.
MeshPtr Plane(float width = 1, float depth = 1);
// A wedge on the xz plane: flat at the near end (-z), rising to `height` at the far end (+z).
MeshPtr Ramp(float width = 1, float height = 1, float depth = 1);
// Upright along y, base at -height/2, flat shaded (trees, spikes, roofs).
MeshPtr Cone(float radius = 0.5f, float height = 1, int segments = 12);
// A convex solid from triangles (every three positions make one), each turned
// to face away from `inside`; flat shaded.
MeshPtr ConvexSolid(const std::vector<Vec3>& triangles, Vec3 inside);
// Flat-shaded triangles from bare positions (every three make one front face);
// normals come from the winding.
MeshPtr FromTriangles(const std::vector<Vec3>& positions);

// One mesh put where it goes in a combined one: scaled, then turned, then moved.
// `uv`, when given, is where every vertex of it looks up the texture: with a
// palette texture, each part of a combined mesh takes its own plain colour.
struct Placed {
  MeshPtr mesh;
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  std::optional<Vec2> uv;
};
// Many meshes as one (one draw for the lot). Throws std::invalid_argument for a
// part without a mesh or with a scale that is not positive.
MeshPtr Combine(const std::vector<Placed>& parts);

}  // namespace velmo::platform::shapes

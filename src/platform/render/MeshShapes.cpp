/*
 * Generates meshes by feeding corners to a Builder, which gathers vertices and indices and hands
 * them to a Mesh. Flat faces get vertices of their own so that each keeps its own normal, while
 * the sphere and the cylinder's side share vertices so that light runs smoothly across them.
 * Corner order decides both the normal and the front side. Cone leaves that order to ConvexSolid,
 * and Combine works on finished meshes.
 */
#include "platform/render/MeshShapes.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace velmo::platform::shapes {
namespace {

// Gathers the data of one mesh. Build moves both vectors out, so a builder is good for a single
// mesh.
class Builder {
 public:
  // A flat quad from corners given clockwise as seen from its front.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // One normal, taken from the first three corners, serves all four, so the quad must be flat
    // and those three must not lie on one line.
    Vec3 n = Cross(b - a, c - a).Normalized();
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({a, n, {0, 1}});
    vertices_.push_back({b, n, {1, 1}});
    vertices_.push_back({c, n, {1, 0}});
    vertices_.push_back({d, n, {0, 0}});
    // Split along the a-c diagonal; both halves keep the clockwise order of the corners.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua = {0, 0}, Vec2 ub = {1, 0}, Vec2 uc = {0, 1}) {
    Vec3 n = Cross(b - a, c - a).Normalized();
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({a, n, ua});
    vertices_.push_back({b, n, ub});
    vertices_.push_back({c, n, uc});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
  }
  uint32_t Add(Vertex v) {
    vertices_.push_back(v);
    return static_cast<uint32_t>(vertices_.size() - 1);
  }
  void Index(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }
  MeshPtr Build() { return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_)); }

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

void RequireAtLeast(int value, int least, const char* what) {
  if (value < least)
    throw std::invalid_argument(std::string(what) + " must be at least " + std::to_string(least) + ", got " +
                                std::to_string(value));
}

constexpr float kTau = 2 * std::numbers::pi_v<float>;

}  // namespace

MeshPtr Box(Vec3 size) {
  // Faces share no vertices, which makes 24 in all and keeps the edges sharp in the light.
  Vec3 h = size * 0.5f;
  Builder b;
  // Each face: corners clockwise as seen from outside.
  b.Quad({-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z});  // near (-z)
  b.Quad({h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z});      // far (+z)
  b.Quad({-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z});      // top
  b.Quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z});  // bottom
  b.Quad({h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z});      // right
  b.Quad({-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z});  // left
  return b.Build();
}

MeshPtr Sphere(float radius, int segments, int rings) {
  // Three segments are the fewest that enclose an area, and two rings the fewest that leave a row
  // between the poles.
  RequireAtLeast(segments, 3, "sphere segments");
  RequireAtLeast(rings, 2, "sphere rings");
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / rings;
    float polar = v * std::numbers::pi_v<float>;
    // The last column repeats the first one's positions with u = 1 instead of 0; sharing them
    // would squeeze the whole texture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / segments;
      float az = u * kTau;
      Vec3 n{std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
      b.Add({n * radius, n, {u, 1 - v}});
    }
  }
  uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // a and a + 1 are neighbours in the upper row, c and c + 1 lie below them. With 24 segments
      // a row holds 25 vertices, so r = 1, s = 2 gives a = 27 and c = 52. At a pole the whole row
      // falls on one point, so the triangle with two corners there is left out.
      uint32_t a = r * row + s, c = a + row;
      // Rows run top to bottom and azimuth turns from +x toward +z.
      if (r != 0) b.Index(a, a + 1, c);
      if (r + 1 != static_cast<uint32_t>(rings)) b.Index(a + 1, c + 1, c);
    }
  return b.Build();
}

MeshPtr Cylinder(float radius, float height, int segments) {
  RequireAtLeast(segments, 3, "cylinder segments");
  Builder b;
  float hy = height * 0.5f;
  for (int s = 0; s <= segments; ++s) {
    float u = static_cast<float>(s) / segments;
    float az = u * kTau;
    Vec3 n{std::cos(az), 0, std::sin(az)};
    b.Add({{n.x * radius, hy, n.z * radius}, n, {u, 1}});
    b.Add({{n.x * radius, -hy, n.z * radius}, n, {u, 0}});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    // Side vertices were added in top, bottom pairs, hence the step of two: s = 3 uses 6, 7, 8 and
    // 9.
    uint32_t top = 2 * s, bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
    b.Index(top, nextTop, bottom);
    b.Index(nextTop, nextBottom, bottom);
  }
  // The caps repeat the rim with vertices of their own, as their normals point along y while those
  // of the side point outward.
  for (int s = 0; s < segments; ++s) {
    float a0 = kTau * s / segments, a1 = kTau * (s + 1) / segments;
    Vec3 p0{std::cos(a0) * radius, 0, std::sin(a0) * radius};
    Vec3 p1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
    Vec2 u0{0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f};
    Vec2 u1{0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f};
    // Taking p1 before p0 makes the top cap face up; the bottom cap takes them the other way round
    // to face down.
    b.Triangle({0, hy, 0}, p1 + Vec3{0, hy, 0}, p0 + Vec3{0, hy, 0}, {0.5f, 0.5f}, u1, u0);
    b.Triangle({0, -hy, 0}, p0 - Vec3{0, hy, 0}, p1 - Vec3{0, hy, 0}, {0.5f, 0.5f}, u0, u1);
  }
  return b.Build();
}

MeshPtr Plane(float width, float depth) {
  float hx = width * 0.5f, hz = depth * 0.5f;
  Builder b;
  b.Quad({-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}, {-hx, 0, -hz});
  return b.Build();
}

MeshPtr Ramp(float width, float height, float depth) {
  // Only x and z are centred; y runs from 0 to height.
  float hx = width * 0.5f, hz = depth * 0.5f;
  Vec3 nl{-hx, 0, -hz}, nr{hx, 0, -hz};            // near edge, on the ground
  Vec3 fl{-hx, 0, hz}, fr{hx, 0, hz};              // far edge, bottom
  Vec3 tl{-hx, height, hz}, tr{hx, height, hz};    // far edge, top
  Builder b;
  b.Quad(tl, tr, nr, nl);   // slope
  b.Quad(tr, tl, fl, fr);   // far wall
  b.Quad(nl, nr, fr, fl);   // bottom
  b.Triangle(nr, tr, fr, {0, 0}, {1, 1}, {1, 0});   // right side
  b.Triangle(nl, fl, tl, {0, 0}, {1, 0}, {1, 1});   // left side
  return b.Build();
}

namespace {
// Faces of a convex solid given in any winding, turned to face away from `inside`.

Vec3 Around(int i, int n, float radius, float y) {
  // i = n comes round to the start again, so Cone can ask for point i + 1 without wrapping it.
  float a = kTau * static_cast<float>(i) / static_cast<float>(n);
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}
}  // namespace

MeshPtr Cone(float radius, float height, int segments) {
  RequireAtLeast(segments, 3, "cone segments");
  std::vector<Vec3> tris;
  Vec3 apex{0, height * 0.5f, 0}, base{0, -height * 0.5f, 0};
  for (int i = 0; i < segments; ++i) {
    Vec3 p0 = Around(i, segments, radius, base.y), p1 = Around(i + 1, segments, radius, base.y);
    // One side triangle and one base triangle per segment, listed without regard to winding.
    // ConvexSolid turns them outward, using the origin, halfway up the axis, as the inside point.
    tris.insert(tris.end(), {apex, p0, p1, base, p0, p1});
  }
  return ConvexSolid(tris, {0, 0, 0});
}

MeshPtr ConvexSolid(const std::vector<Vec3>& corners, Vec3 inside) {
  Builder b;
  // Corners left over after the last whole triple are ignored.
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    Vec3 a = corners[i], c1 = corners[i + 1], c2 = corners[i + 2];
    // The line from the inside point to the triangle's centre leads outward. A negative dot
    // product means the winding faces inward, and swapping two corners flips it: for a face at y =
    // 1 with normal (0, -1, 0) and the origin inside, it is negative, so the corners swap.
    if (Dot(Cross(c1 - a, c2 - a), (a + c1 + c2) / 3 - inside) < 0) std::swap(c1, c2);
    b.Triangle(a, c1, c2);
  }
  return b.Build();
}

MeshPtr FromTriangles(const std::vector<Vec3>& positions) {
  if (positions.size() % 3 != 0)
    throw std::invalid_argument("triangle list has " + std::to_string(positions.size()) +
                                " positions, not a multiple of 3");
  Builder b;
  for (size_t i = 0; i < positions.size(); i += 3) b.Triangle(positions[i], positions[i + 1], positions[i + 2]);
  return b.Build();
}

MeshPtr Combine(const std::vector<Placed>& parts) {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (const Placed& part : parts) {
    if (!part.mesh) throw std::invalid_argument("a combined mesh's part has no mesh");
    // A mirroring scale would turn the part's faces inside out.
    if (!(part.scale.x > 0 && part.scale.y > 0 && part.scale.z > 0))
      throw std::invalid_argument("a combined mesh's part needs a positive scale");
    // A part's indices count from its own first vertex, so they are shifted past the vertices
    // already gathered: after one box of 24 vertices, the next part's index 0 becomes 24.
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const Vertex& v : part.mesh->vertices()) {
      const Vec3 p{v.position.x * part.scale.x, v.position.y * part.scale.y, v.position.z * part.scale.z};
      // Normals scale inversely, so a squashed sphere still lights as one.
      const Vec3 n{v.normal.x / part.scale.x, v.normal.y / part.scale.y, v.normal.z / part.scale.z};
      // The normal is normalized again because dividing by the scale changed its length; it is
      // turned but not moved, being a direction.
      vertices.push_back({part.rotation * p + part.position, (part.rotation * n).Normalized(), part.uv.value_or(v.uv)});
    }
    for (uint32_t i : part.mesh->indices()) indices.push_back(base + i);
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace velmo::platform::shapes

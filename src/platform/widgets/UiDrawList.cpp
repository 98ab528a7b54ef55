/*
 * Turns shapes, glyph quads and meshes into flat lists plus the runs that index them. Filled
 * shapes come down to Triangle, which selects the plain run through Use and adds vertices through
 * Push; Glyphs does the same with an atlas. MeshIn opens a run that points into the mesh list
 * instead. The order of runs is the drawing order, and Clear empties all the lists together
 * because runs hold indices into the other two.
 */
#include "platform/widgets/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmo::platform {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
// Segments per full turn of a curve: smooth at the sizes buttons have.
constexpr int kRoundSegments = 48;

// Sine on x and minus cosine on y put 0 degrees at the top and turn clockwise, as canvas y grows
// downward: 90 degrees gives {c.x + r, c.y}.
Vec2 OnCircle(Vec2 c, float r, float deg) {
  float a = deg * kDegToRad;
  return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}
}  // namespace

void UiDrawList::Clear() {
  vertices_.clear();
  runs_.clear();
  meshes_.clear();
}

void UiDrawList::Use(UiTexture texture) {
  // Neighbouring shapes with the same texture extend one run; a change of texture starts another
  // at the current vertex count.
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
}

void UiDrawList::Push(Vec2 p, Color c, float u, float v) {
  vertices_.push_back({p.x, p.y, u, v, c.r, c.g, c.b, c.a});
  // Counts into the last run, so Use must have been called first.
  ++runs_.back().count;
}

void UiDrawList::Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  if (color.a <= 0) return;
  Use(UiTexture::Plain);
  Push(a, color);
  Push(b, color);
  Push(c, color);
}

void UiDrawList::Rect(float x, float y, float w, float h, Color color) {
  if (w <= 0 || h <= 0) return;
  Triangle({x, y}, {x + w, y}, {x + w, y + h}, color);
  Triangle({x, y}, {x + w, y + h}, {x, y + h}, color);
}

void UiDrawList::RoundedRect(float x, float y, float w, float h, float radius, Color color) {
  // Holds the radius to half the smaller side: a 100 by 40 box with radius 30 gets 20, leaving a
  // middle 60 wide and side strips of height 0, which Rect skips.
  radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (radius < 0.5f) return Rect(x, y, w, h, color);
  // The middle, two side strips and four quarter discs meet without overlapping, so a translucent
  // colour is not blended twice.
  Rect(x + radius, y, w - 2 * radius, h, color);
  Rect(x, y + radius, radius, h - 2 * radius, color);
  Rect(x + w - radius, y + radius, radius, h - 2 * radius, color);
  Sector({x + radius, y + radius}, radius, 270, 90, color);
  Sector({x + w - radius, y + radius}, radius, 0, 90, color);
  Sector({x + w - radius, y + h - radius}, radius, 90, 90, color);
  Sector({x + radius, y + h - radius}, radius, 180, 90, color);
}

void UiDrawList::Sector(Vec2 centre, float radius, float startDeg, float sweepDeg, Color color) {
  if (radius <= 0 || sweepDeg <= 0) return;
  // Steps follow the sweep: 90 degrees takes 48 * 90 / 360 = 12, and 10 degrees rounds up to 2.
  int steps = std::max(2, static_cast<int>(std::ceil(kRoundSegments * std::min(sweepDeg, 360.0f) / 360)));
  for (int i = 0; i < steps; ++i) {
    float a0 = startDeg + sweepDeg * i / steps, a1 = startDeg + sweepDeg * (i + 1) / steps;
    Triangle(centre, OnCircle(centre, radius, a0), OnCircle(centre, radius, a1), color);
  }
}

void UiDrawList::Ring(Vec2 centre, float outer, float inner, Color color) {
  for (int i = 0; i < kRoundSegments; ++i) {
    float a0 = 360.0f * i / kRoundSegments, a1 = 360.0f * (i + 1) / kRoundSegments;
    Vec2 o0 = OnCircle(centre, outer, a0), o1 = OnCircle(centre, outer, a1);
    Vec2 i0 = OnCircle(centre, inner, a0), i1 = OnCircle(centre, inner, a1);
    Triangle(o0, o1, i1, color);
    Triangle(o0, i1, i0, color);
  }
}

void UiDrawList::Line(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= 0) return;
  // Normal of half the width: a line from (0, 0) to (10, 0) of width 4 gets an offset of length 2
  // along y, used on both sides.
  Vec2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
  Triangle(a + n, b + n, b - n, color);
  Triangle(a + n, b - n, a - n, color);
}

void UiDrawList::Polygon(const Vec2* points, size_t count, Color color) {
  for (size_t i = 2; i < count; ++i) Triangle(points[0], points[i - 1], points[i], color);
}

void UiDrawList::Glyphs(const std::vector<GlyphQuad>& quads, UiTexture atlas, Color color, Vec2 o) {
  // Tested before Use, so text that draws nothing leaves no empty run behind.
  if (quads.empty() || color.a <= 0) return;
  Use(atlas);
  for (const GlyphQuad& q : quads) {
    Push({q.x0 + o.x, q.y0 + o.y}, color, q.u0, q.v0);
    Push({q.x1 + o.x, q.y0 + o.y}, color, q.u1, q.v0);
    Push({q.x1 + o.x, q.y1 + o.y}, color, q.u1, q.v1);
    Push({q.x0 + o.x, q.y0 + o.y}, color, q.u0, q.v0);
    Push({q.x1 + o.x, q.y1 + o.y}, color, q.u1, q.v1);
    Push({q.x0 + o.x, q.y1 + o.y}, color, q.u0, q.v1);
  }
}

namespace {
// Pixels per mesh unit: half sizes 1, 2 and 0.5 in a 100 by 60 box give 30 / 2 = 15. A mesh with
// no extent gets 0 rather than a division by zero.
float FitScale(const Mesh& mesh, const CanvasRect& box) {
  const Vec3 half = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
  const float largest = std::max({half.x, half.y, half.z});
  return largest > 0 ? std::min(box.width, box.height) * 0.5f / largest : 0.0f;
}
}  // namespace

Mat4 UiDrawList::MeshDraw::Placement() const {
  const Vec3 centre = (mesh->boundsMin() + mesh->boundsMax()) * 0.5f;
  const float scale = FitScale(*mesh, box);
  const Vec2 at = box.Center();
  // Takes the bounds' centre to the origin before rotating, so the mesh turns about its middle and
  // stays centred in the box.
  return Trs({at.x, -at.y, 0}, rotation, {scale, scale, scale}) * Trs(centre * -1.0f, Quat::Identity(), {1, 1, 1});
}

float UiDrawList::MeshDraw::DepthReach() const {
  // The half diagonal bounds the mesh's depth under any rotation, so the rotation is not needed
  // here.
  return (mesh->boundsMax() - mesh->boundsMin()).Length() * 0.5f * FitScale(*mesh, box);
}

void UiDrawList::MeshIn(const CanvasRect& box, const Mesh& mesh, const Material& material, Quat rotation,
                        Color color) {
  if (color.a <= 0 || box.width <= 0 || box.height <= 0) return;
  // Added before the mesh itself, so the list's size is the new mesh's index. Each mesh gets its
  // own run, and a shape drawn afterwards opens another, which keeps the layering.
  runs_.push_back({UiTexture::Mesh, static_cast<uint32_t>(meshes_.size()), 1});
  // Stores addresses only, so the mesh and material must outlive the use of this list.
  meshes_.push_back({&mesh, &material, rotation, box, color});
}

}  // namespace velmo::platform

#pragma once
// The interface of one frame as coloured triangles on the canvas, in drawing
// order, split into runs by the texture they sample (plain shapes, or one of
// the two glyph atlases). The renderer draws it as is; building it needs no GL.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/math/Color.h"
#include "platform/text/TextLayout.h"

namespace velmo::platform {

struct UiVertex {
  float x, y;
  float u, v;
  float r, g, b, a;
};

enum class UiTexture : uint8_t { Plain, Regular, Bold };

class UiDrawList {
 public:
  struct Run {
    UiTexture texture;
    uint32_t first;
    uint32_t count;
  };

  void Clear();
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }

  // Shapes, in canvas pixels.
  void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  void Rect(float x, float y, float w, float h, Color color);
  void RoundedRect(float x, float y, float w, float h, float radius, Color color);
  // A pie slice from `start` turning `sweep` degrees clockwise (0 = up); 360 is a disc.
  void Sector(Vec2 centre, float radius, float startDeg, float sweepDeg, Color color);
  void Disc(Vec2 centre, float radius, Color color) { Sector(centre, radius, 0, 360, color); }
  void Ring(Vec2 centre, float outer, float inner, Color color);
  void Line(Vec2 a, Vec2 b, float width, Color color);
  // A convex polygon, as a fan.
  void Polygon(const Vec2* points, size_t count, Color color);
  void Glyphs(const std::vector<GlyphQuad>& quads, UiTexture atlas, Color color, Vec2 offset = {0, 0});

 private:
  void Use(UiTexture texture);
  void Push(Vec2 p, Color c, float u = 0.5f, float v = 0.5f);

  std::vector<UiVertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace velmo::platform

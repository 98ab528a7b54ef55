#pragma once
// The interface of one frame as coloured triangles on the canvas, in drawing
// order, split into runs by the texture they sample (plain shapes, or one of
// the two glyph atlases), with lit meshes between them where they are drawn.
// The renderer draws it as is; building it needs no GL.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/render/Mat4.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/text/TextLayout.h"
#include "platform/widgets/UiRect.h"

namespace velmo::platform {

struct UiVertex {
  float x, y;
  float u, v;
  float r, g, b, a;
};

// Mesh: a run of one lit mesh, meshes()[first], instead of vertices.
enum class UiTexture : uint8_t { Plain, Regular, Bold, Mesh };

class UiDrawList {
 public:
  struct Run {
    UiTexture texture;
    uint32_t first;
    uint32_t count;
  };
  struct MeshDraw {
    const Mesh* mesh;
    const Material* material;
    Quat rotation;
    CanvasRect box;
    Color color;
    // Mesh space to canvas pixels with y up (x right of the canvas's left
    // edge, y = -canvas y, z in pixels away from the viewer): the bounds'
    // largest half-size fills half the box's smaller side, centred on it.
    Mat4 Placement() const;
    // The half-depth the placed mesh can span, in pixels (its bounds' half diagonal).
    float DepthReach() const;
  };

  void Clear();
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }
  const std::vector<MeshDraw>& meshes() const { return meshes_; }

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
  // A lit mesh in `box` (see MeshImage), over what came before and under what follows.
  void MeshIn(const CanvasRect& box, const Mesh& mesh, const Material& material, Quat rotation, Color color);

 private:
  void Use(UiTexture texture);
  void Push(Vec2 p, Color c, float u = 0.5f, float v = 0.5f);

  std::vector<UiVertex> vertices_;
  std::vector<Run> runs_;
  std::vector<MeshDraw> meshes_;
};

}  // namespace velmo::platform

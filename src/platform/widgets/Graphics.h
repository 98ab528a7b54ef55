#pragma once
// What the interface shows: filled shapes and icons (Image), text (Label) and
// lit 3D meshes (MeshImage). A graphic that is a raycast target takes the
// pointer at its rect, so a panel with a background blocks the controls below it.

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/text/TextLayout.h"

namespace velmo::platform {

class UiDrawList;
struct CanvasRect;

// Draws a pictogram into the square centred in `box`; the game brings its own.
using IconPainter = void (*)(UiDrawList& list, const CanvasRect& box, Color color);

class Image final : public ComponentOf<Image> {
 public:
  enum class Shape { Rect, Rounded, Circle };
  enum class Fill { Horizontal, Vertical, Radial };

  Color color;
  Shape shape = Shape::Rect;
  float cornerRadius = 24;  // Rounded only, canvas pixels
  IconPainter icon = nullptr;  // an icon instead of the shape
  // 0..1 of the shape shown, from the left, the bottom or clockwise from the top.
  float fillAmount = 1;
  Fill fill = Fill::Horizontal;
  bool raycastTarget = true;
};

class Label final : public ComponentOf<Label> {
 public:
  std::string text;
  TextStyle style;
  Color color = Color::Hex(0xffffff);
  bool bold = false;
  // A darker copy drawn under the text, offset down, so it reads on any background.
  bool shadow = true;
  // Drawn all round the glyphs when its alpha is above 0: text over the moving
  // 3D scene keeps its contrast against whatever passes behind it.
  Color outline{0, 0, 0, 0};
  bool raycastTarget = false;
};

// A mesh drawn lit in its rect, in the interface's drawing order: its bounds'
// sphere fills the rect's smaller side, centred, seen from the front (+z away
// from the viewer, y up) after `rotation`. `color` multiplies the material,
// and its alpha fades the whole mesh.
class MeshImage final : public ComponentOf<MeshImage> {
 public:
  MeshPtr mesh;
  std::shared_ptr<const Material> material;
  Quat rotation;
  Color color;
};

}  // namespace velmo::platform

#pragma once
// Turns the shown interface into a UiDrawList: images (shapes, fills, icons),
// labels, and the built-in looks of toggles and sliders, tinted by their
// control's state.

#include <vector>

#include "platform/text/FontAtlas.h"
#include "platform/widgets/UiDrawList.h"
#include "platform/widgets/UiTree.h"

namespace velmo::platform {

class Scene;

struct UiFonts {
  const FontAtlas* regular = nullptr;
  const FontAtlas* bold = nullptr;
};

class UiPainter {
 public:
  // Labels are skipped when `fonts` has no atlas for them.
  void Paint(const Scene& scene, const UiFonts& fonts, UiDrawList& out);

 private:
  void PaintElement(UiRect& element, const CanvasRect& rect, const UiFonts& fonts, UiDrawList& out);
  UiTree tree_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace velmo::platform

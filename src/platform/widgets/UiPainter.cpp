/*
 * Rebuilds the whole draw list on each Paint call: the list is cleared, then the tree walk hands
 * over each shown element with its resolved rect. The walk's order is the drawing order, so an
 * element's shapes have to be added during its own visit. Within one element the label is added
 * last and so lies on top of its image or control. Tints multiply channel by channel, and glyphs_
 * is scratch space refilled for each label.
 */
#include "platform/widgets/UiPainter.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"

namespace velmo::platform {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void PaintImage(const Image& image, const CanvasRect& r, Color tint, UiDrawList& out) {
  Color c = Multiply(image.color, tint);
  float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0) return;
  // An icon gets the full rect whatever the fill amount, as long as that is above zero; a radial
  // fill ignores the shape.
  if (image.icon) return image.icon(out, r, c);
  if (image.fill == Image::Fill::Radial) {
    out.Sector(r.Center(), std::min(r.width, r.height) * 0.5f, 0, 360 * fill, c);
    return;
  }
  CanvasRect shown = r;
  if (image.fill == Image::Fill::Horizontal) shown.width *= fill;
  else {
    // Modes other than Radial and Horizontal keep the bottom edge in place: y 100, height 200 and
    // fill 0.25 give height 50 at y 250.
    shown.height *= fill;
    shown.y = r.y + r.height - shown.height;
  }
  switch (image.shape) {
    case Image::Shape::Rect: out.Rect(shown.x, shown.y, shown.width, shown.height, c); break;
    case Image::Shape::Rounded:
      out.RoundedRect(shown.x, shown.y, shown.width, shown.height, image.cornerRadius, c);
      break;
    case Image::Shape::Circle: out.Disc(r.Center(), std::min(shown.width, shown.height) * 0.5f, c); break;
  }
}

void PaintToggle(const Toggle& t, const CanvasRect& r, UiDrawList& out) {
  Color tint = t.Tint();
  // The switch is fitted into the rect and centred: 200 by 50 gives h 50 and w 90, with 55 free on
  // each side. The knob's centre then sits 25 from the left edge when off and 65 when on.
  float h = std::min(r.height, r.width * 0.6f);
  float w = std::min(r.width, h * 1.8f);
  float x = r.x + (r.width - w) * 0.5f, y = r.y + (r.height - h) * 0.5f;
  out.RoundedRect(x, y, w, h, h * 0.5f, Multiply(t.isOn() ? t.onColor : t.offColor, tint));
  float knobX = t.isOn() ? x + w - h * 0.5f : x + h * 0.5f;
  out.Disc({knobX, y + h * 0.5f}, h * 0.4f, Multiply(t.knobColor, tint));
}

void PaintSlider(const Slider& s, const CanvasRect& r, UiDrawList& out) {
  Color tint = s.Tint();
  // The rect is the touch target; the bar and its knob are drawn slimmer inside it.
  float track = std::max(8.0f, r.height * 0.2f);
  // A rect 60 high gives a track of 12 and a knob radius of 15.
  float y = r.y + (r.height - track) * 0.5f;
  float handleX = r.x + r.width * s.normalizedValue();
  const Vec2 handle{handleX, r.y + r.height * 0.5f};
  const float knob = track * 1.25f;
  out.RoundedRect(r.x, y, r.width, track, track * 0.5f, Multiply(s.trackColor, tint));
  out.RoundedRect(r.x, y, handleX - r.x, track, track * 0.5f, Multiply(s.fillColor, tint));
  // The knob's shadow has to go out before the knob, which then covers all but its rim.
  out.Disc(handle + Vec2{0, knob * 0.12f}, knob * 1.08f, Multiply(Color{0.05f, 0.04f, 0.15f, 0.35f}, tint));
  out.Disc(handle, knob, Multiply(s.handleColor, tint));
}

}  // namespace

void UiPainter::Paint(const Scene& scene, const UiFonts& fonts, UiDrawList& out) {
  out.Clear();
  tree_.ForEachShown(scene, [&](UiRect& element, const CanvasRect& rect) { PaintElement(element, rect, fonts, out); });
}

void UiPainter::PaintElement(UiRect& element, const CanvasRect& rect, const UiFonts& fonts, UiDrawList& out) {
  const Object& o = element.object();
  const Control* control = o.GetComponent<Control>();
  Color tint = control ? control->Tint() : Color{};
  if (auto* image = o.GetComponent<Image>(); image && image->enabled()) PaintImage(*image, rect, tint, out);
  // An Image on the same object, even a disabled one, replaces the built-in toggle look.
  if (auto* toggle = o.GetComponent<Toggle>(); toggle && toggle->enabled() && !o.GetComponent<Image>())
    PaintToggle(*toggle, rect, out);
  if (auto* slider = o.GetComponent<Slider>(); slider && slider->enabled()) PaintSlider(*slider, rect, out);
  if (auto* model = o.GetComponent<MeshImage>(); model && model->enabled() && model->mesh && model->material)
    out.MeshIn(rect, *model->mesh, *model->material, model->rotation, Multiply(model->color, tint));
  auto* label = o.GetComponent<Label>();
  if (!label || !label->enabled() || label->text.empty()) return;
  const FontAtlas* font = label->bold ? fonts.bold : fonts.regular;
  if (!font) return;
  glyphs_.clear();
  LayoutText(*font, label->text, label->style, {rect.x, rect.y, rect.width, rect.height}, glyphs_);
  UiTexture atlas = label->bold ? UiTexture::Bold : UiTexture::Regular;
  Color color = Multiply(label->color, tint);
  if (label->shadow)
    out.Glyphs(glyphs_, atlas, Color{0.1f, 0.08f, 0.25f, 0.35f * color.a}, {0, label->style.size * 0.06f});
  if (label->outline.a > 0) {
    const float w = label->style.size * 0.05f;
    // Only the text's final alpha is applied, so the outline fades with the label but keeps its
    // own hue under a control's tint.
    const Color edge = Multiply(label->outline, Color{1, 1, 1, color.a});
    // Eight shifted copies form the outline. 0.7 is close to 1/sqrt(2), so diagonal copies lie
    // about as far out as straight ones: at size 40, w is 2 and a diagonal shift is 1.4 on each
    // axis.
    for (Vec2 d : {Vec2{w, 0}, Vec2{-w, 0}, Vec2{0, w}, Vec2{0, -w}, Vec2{w * 0.7f, w * 0.7f},
                   Vec2{-w * 0.7f, w * 0.7f}, Vec2{w * 0.7f, -w * 0.7f}, Vec2{-w * 0.7f, -w * 0.7f}})
      out.Glyphs(glyphs_, atlas, edge, d);
  }
  out.Glyphs(glyphs_, atlas, color);
}

}  // namespace velmo::platform

/*
 * Builds the elements that the menu screens are put together from. A Screen makes a hidden root,
 * and most other builders go through Element, which creates a child object and copies a Place into
 * its rect, then add one graphic or control. Buttons, coins and notes are composed from the
 * simpler builders. Each returns a reference into the scene, so callers can adjust the result or
 * hang more children under it. Parents must be built before their children, since Text looks up
 * the chain of parents to choose its outline.
 */
#include "content/ui/UiKit.h"

#include "content/art/BallArt.h"
#include "ui/ScreenReport.h"

namespace velmo::content::ui {
namespace {

using platform::Object;
using platform::Vec2;

Object& Element(Object& parent, const std::string& name, const Place& place) {
  Object& o = parent.scene().CreateObject(name, &parent);
  auto& rect = o.AddComponent<platform::UiRect>();
  rect.Anchor(place.anchor);
  rect.position = place.position;
  rect.size = place.size;
  return o;
}

}  // namespace

Object& Screen(platform::Scene& scene, const std::string& name, int sortOrder, bool backdrop) {
  Object& root = scene.CreateObject(name);
  root.AddComponent<platform::UiRect>().Stretch();
  root.AddComponent<platform::Canvas>().sortOrder = sortOrder;
  root.AddComponent<velmo::ui::ScreenReport>();
  // The backdrop is translucent (alpha 0.55), so it does not count as a solid fill for the labels
  // above it.
  if (backdrop) root.AddComponent<platform::Image>().color = look::kBackdrop;
  // Hidden only once its own components are on; the screen builders then add their controls to the
  // inactive root.
  root.SetActive(false);
  return root;
}

Object& Group(Object& parent, const std::string& name, const Place& place) { return Element(parent, name, place); }

// Unlike Picture and Disc, a panel leaves raycastTarget at the Image default; a caller that wants
// touches to pass through has to clear it, as PlayMoneyNote does.
platform::Image& Panel(Object& parent, const std::string& name, const Place& place, platform::Color color,
                       float radius) {
  auto& image = Element(parent, name, place).AddComponent<platform::Image>();
  image.color = color;
  image.shape = platform::Image::Shape::Rounded;
  image.cornerRadius = radius;
  return image;
}

platform::Image& Picture(Object& parent, const std::string& name, art::Icon icon, const Place& place,
                         platform::Color color) {
  auto& image = Element(parent, name, place).AddComponent<platform::Image>();
  image.icon = art::PainterOf(icon);
  image.color = color;
  // Icons sit on top of buttons, so they must not catch the touch meant for the button below.
  image.raycastTarget = false;
  return image;
}

platform::Image& Disc(Object& parent, const std::string& name, const Place& place, platform::Color color) {
  auto& image = Element(parent, name, place).AddComponent<platform::Image>();
  image.shape = platform::Image::Shape::Circle;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

namespace {

// Climbs from the object itself to its root and stops at the first image that is opaque and not an
// icon. Icons are skipped because they need not fill their rect. Only parentage is checked, not
// geometry: a label that sticks out of an opaque panel still counts as lying on it.
bool OnSolidFill(const Object& o) {
  for (const Object* at = &o; at; at = at->parent())
    if (const auto* image = at->GetComponent<platform::Image>();
        image && !image->icon && image->color.a >= 0.999f)
      return true;
  return false;
}

}  // namespace

// The outline is chosen once, from the parents' colours at this moment; changing a fill later does
// not update it. Callers override the style through the returned label.
platform::Label& Text(Object& parent, const std::string& name, const std::string& text, const Place& place,
                      float size, platform::Color color, bool bold, platform::TextAlign align) {
  auto& label = Element(parent, name, place).AddComponent<platform::Label>();
  label.text = text;
  label.style.size = size;
  label.style.align = align;
  label.style.wrap = true;
  label.color = color;
  label.bold = bold;
  // Text with no solid fill under it lies over the moving scene: it gets an outline.
  if (!OnSolidFill(parent)) label.outline = look::kInk;
  return label;
}

// All inner measures are fractions of the height, so a button scales as a whole. For 600 x 180
// with an icon, the icon spans 54 to 162 and the caption 171 to 537. Without one the caption
// starts at 63. With an icon, a width of 1.3 heights or less leaves the caption no room.
platform::Button& Button(Object& parent, const std::string& name, const std::string& caption, art::Icon icon,
                         const Place& place, platform::Color face) {
  platform::Image& body = Panel(parent, name, place, face, place.size.y * 0.5f);
  Object& o = body.object();
  auto& button = o.AddComponent<platform::Button>();
  const float h = place.size.y;
  float textLeft = h * 0.35f;
  if (icon != art::Icon::None) {
    Picture(o, "icon", icon, {{0, 0.5f}, {h * 0.3f, 0}, {h * 0.6f, h * 0.6f}});
    textLeft = h * 0.95f;
  }
  Text(o, "caption", caption, {{1, 0.5f}, {-h * 0.35f, 0}, {place.size.x - textLeft - h * 0.35f, h * 0.8f}},
       h * 0.42f, look::kText, true);
  return button;
}

platform::Button& RoundButton(Object& parent, const std::string& name, art::Icon icon, const Place& place,
                              platform::Color face) {
  platform::Image& body = Disc(parent, name, place, face);
  // Disc turns raycasts off, but here the disc is the button's face and has to receive the touch.
  body.raycastTarget = true;
  Object& o = body.object();
  if (icon != art::Icon::None) Picture(o, "icon", icon, {{0.5f, 0.5f}, {0, 0}, place.size * 0.55f});
  return o.AddComponent<platform::Button>();
}

platform::Toggle& Switch(Object& parent, const std::string& name, const Place& place) {
  return Element(parent, name, place).AddComponent<platform::Toggle>();
}

platform::Slider& SliderBar(Object& parent, const std::string& name, const Place& place, float min, float max) {
  auto& slider = Element(parent, name, place).AddComponent<platform::Slider>();
  slider.SetRange(min, max);
  return slider;
}

// Uses two anchor corners instead of a Place, which has a single one. The zero size adds nothing
// to the area between them, so corners (0.25, 0) and (0.75, 1) give the middle half of the parent.
Object& Span(Object& parent, const std::string& name, Vec2 min, Vec2 max) {
  Object& o = parent.scene().CreateObject(name, &parent);
  auto& rect = o.AddComponent<platform::UiRect>();
  rect.anchorMin = min;
  rect.anchorMax = max;
  rect.size = {0, 0};
  return o;
}

Object& PlayMoneyNote(Object& parent, const Place& place) {
  platform::Image& pill = Panel(parent, "playMoney", place, look::kPanel, place.size.y * 0.3f);
  pill.raycastTarget = false;
  // Two lines of the smallest readable size, on a solid pill so an overlay's backdrop cannot dim them.
  const float line = place.size.y / 2;
  Text(pill.object(), "text", kPlayMoneyNote, {{0.5f, 0}, {0, 0}, {place.size.x - 30, line}}, look::kNote, look::kText,
       true);
  Text(pill.object(), "text2", kPlayMoneyNote2, {{0.5f, 1}, {0, 0}, {place.size.x - 30, line}}, look::kNote,
       look::kText);
  return pill.object();
}

Object& Coin(Object& parent, const std::string& name, const Place& place) {
  Object& coin = Disc(parent, name, place, look::kGold).object();
  Disc(coin, "rim", {{0.5f, 0.5f}, {0, 0}, place.size * 0.78f}, platform::Color::Hex(0xf0b52a));
  Text(coin, "sign", "$", {{0.5f, 0.5f}, {0, -2}, place.size}, place.size.y * 0.62f, platform::Color::Hex(0x7a4a00),
       true)
      .shadow = false;
  return coin;
}

Object& BallModel(Object& parent, const std::string& name, const Place& place) {
  Object& ball = Element(parent, name, place);
  // Only the mesh is set; the callers add a SkinPreview to supply the materials.
  ball.AddComponent<platform::MeshImage>().mesh = art::BallMesh();
  return ball;
}

Object& Reminder(Object& parent, const std::string& name) {
  // The dot's top-right corner lies 6 pixels beyond the parent's, so it overhangs the edge.
  return Disc(parent, name, {{1, 0}, {6, -6}, {34, 34}}, look::kDanger).object();
}

}  // namespace velmo::content::ui

/*
 * Draws small pictograms as filled shapes in a UI draw list. DrawIcon wraps the target rect in an
 * IconBox, which maps unit coordinates onto a centred square, then picks the shapes by icon; the
 * more intricate icons go through helpers that work in the same unit space. PainterOf hands out
 * the same drawing as a painter with its icon already chosen. The name and painter tables are both
 * indexed by the enum's value, so they must change together with it.
 */
#include "content/art/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velmo::content::art {

using platform::CanvasRect;
using platform::Color;
using platform::UiDrawList;
using platform::Vec2;

std::string_view IconName(Icon icon) {
  // Entries must stay in the order of Icon, and the size must grow with it: the lookup below has
  // no bounds check.
  static constexpr std::array<std::string_view, 16> kNames = {
      "none", "play", "pause", "home", "gear", "shop", "gem", "ball", "video", "close", "star", "wallet",
      "sound", "music", "vibration", "calm"};
  return kNames[static_cast<size_t>(icon)];
}

namespace {

// Icon coordinates: the unit square of the icon's box, (0,0) top-left.
class IconBox {
 public:
  IconBox(UiDrawList& list, const CanvasRect& rect, Color color) : list_(list), color_(color) {
    // The shorter side sets the scale and the spare length is split evenly, so icons never
    // stretch: a 100 x 60 rect gives a square of 60 starting 20 in from the left.
    side_ = std::min(rect.width, rect.height);
    x_ = rect.x + (rect.width - side_) * 0.5f;
    y_ = rect.y + (rect.height - side_) * 0.5f;
  }
  Vec2 P(float u, float v) const { return {x_ + u * side_, y_ + v * side_}; }
  float S(float f) const { return f * side_; }
  void Tri(Vec2 a, Vec2 b, Vec2 c) { list_.Triangle(P(a.x, a.y), P(b.x, b.y), P(c.x, c.y), color_); }
  // Positions take the box's offset, while widths and heights are only scaled.
  void Box(float u0, float v0, float u1, float v1) { list_.Rect(x_ + S(u0), y_ + S(v0), S(u1 - u0), S(v1 - v0), color_); }
  void Round(float u0, float v0, float u1, float v1, float r) {
    list_.RoundedRect(x_ + S(u0), y_ + S(v0), S(u1 - u0), S(v1 - v0), S(r), color_);
  }
  void Disc(float u, float v, float r, Color c) { list_.Disc(P(u, v), S(r), c); }
  void Disc(float u, float v, float r) { Disc(u, v, r, color_); }
  void Ring(float u, float v, float outer, float inner) { list_.Ring(P(u, v), S(outer), S(inner), color_); }
  void Line(Vec2 a, Vec2 b, float w) { list_.Line(P(a.x, a.y), P(b.x, b.y), S(w), color_); }
  Color color() const { return color_; }

 private:
  UiDrawList& list_;
  Color color_;
  float x_, y_, side_;
};

void Star(IconBox& b) {
  constexpr int kPoints = 5;
  Vec2 c{0.5f, 0.53f};
  // Ten corners 36 degrees apart alternate between radius 0.4 (even, tips) and 0.17 (odd,
  // notches). Since v grows downwards, subtracting the cosine puts corner 0 at the top, at (0.5,
  // 0.13).
  auto at = [&](int i) {
    float r = i % 2 ? 0.17f : 0.4f;
    float a = static_cast<float>(i) * std::numbers::pi_v<float> / kPoints;
    return Vec2{c.x + r * std::sin(a), c.y - r * std::cos(a)};
  };
  // A fan of triangles from the centre; the modulo joins corner 9 back to corner 0.
  for (int i = 0; i < 2 * kPoints; ++i) b.Tri(c, at(i), at((i + 1) % (2 * kPoints)));
}

void Gear(IconBox& b) {
  b.Ring(0.5f, 0.5f, 0.3f, 0.13f);
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
    Vec2 dir{std::sin(a), -std::cos(a)};
    // Teeth start at 0.24, inside the ring's outer radius of 0.3, so no gap shows between tooth
    // and rim.
    b.Line({0.5f + dir.x * 0.24f, 0.5f + dir.y * 0.24f}, {0.5f + dir.x * 0.42f, 0.5f + dir.y * 0.42f}, 0.13f);
  }
}

// A stroke along a circle's arc, in icon coordinates; degrees clockwise from up.
void Arc(IconBox& b, Vec2 c, float r, float fromDeg, float toDeg, float width) {
  constexpr int kSteps = 8;
  auto at = [&](int i) {
    // The sweep is cut into eight equal chords: 50 to 130 degrees gives steps of 10, centred on
    // 90, which points right.
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / kSteps) * std::numbers::pi_v<float> / 180;
    return Vec2{c.x + r * std::sin(a), c.y - r * std::cos(a)};
  };
  for (int i = 0; i < kSteps; ++i) b.Line(at(i), at(i + 1), width);
}

// A gentle wave across the box at height v.
void Wave(IconBox& b, float v) {
  constexpr int kSteps = 12;
  auto at = [&](int i) {
    // One full sine period from u = 0.14 to 0.86. As v grows downwards, the line dips first and
    // then rises.
    const float u = 0.14f + 0.72f * static_cast<float>(i) / kSteps;
    return Vec2{u, v + 0.06f * std::sin(static_cast<float>(i) / kSteps * 2 * std::numbers::pi_v<float>)};
  };
  for (int i = 0; i < kSteps; ++i) b.Line(at(i), at(i + 1), 0.08f);
}

}  // namespace

void DrawIcon(UiDrawList& list, Icon icon, const CanvasRect& rect, Color color) {
  IconBox b(list, rect, color);
  // The highlight's alpha follows the icon's own, so both fade together.
  Color light{1, 1, 1, 0.45f * color.a};
  switch (icon) {
    case Icon::None: break;
    case Icon::Play: b.Tri({0.32f, 0.2f}, {0.82f, 0.5f}, {0.32f, 0.8f}); break;
    case Icon::Pause:
      b.Round(0.26f, 0.2f, 0.42f, 0.8f, 0.04f);
      b.Round(0.58f, 0.2f, 0.74f, 0.8f, 0.04f);
      break;
    case Icon::Home:
      b.Tri({0.5f, 0.14f}, {0.9f, 0.5f}, {0.1f, 0.5f});
      b.Box(0.22f, 0.48f, 0.42f, 0.86f);
      b.Box(0.58f, 0.48f, 0.78f, 0.86f);
      // This lintel joins the two walls only down to v = 0.62; the space left below it is the
      // doorway.
      b.Box(0.42f, 0.48f, 0.58f, 0.62f);
      break;
    case Icon::Gear: Gear(b); break;
    case Icon::Shop:
      b.Ring(0.5f, 0.4f, 0.19f, 0.12f);
      // The bag starts at the ring's centre and covers its lower half, leaving the upper half as
      // the handle.
      b.Round(0.18f, 0.4f, 0.82f, 0.86f, 0.06f);
      break;
    case Icon::Gem:
      b.Tri({0.3f, 0.22f}, {0.7f, 0.22f}, {0.86f, 0.42f});
      b.Tri({0.3f, 0.22f}, {0.86f, 0.42f}, {0.14f, 0.42f});
      b.Tri({0.14f, 0.42f}, {0.86f, 0.42f}, {0.5f, 0.88f});
      b.Disc(0.38f, 0.32f, 0.05f, light);
      break;
    case Icon::Ball:
      b.Disc(0.5f, 0.5f, 0.38f);
      b.Disc(0.38f, 0.37f, 0.1f, light);
      break;
    case Icon::Video:
      b.Round(0.1f, 0.3f, 0.64f, 0.72f, 0.07f);
      // The lens's point lies at 0.6, inside the body's edge at 0.64, so the two shapes join.
      b.Tri({0.6f, 0.51f}, {0.9f, 0.3f}, {0.9f, 0.72f});
      break;
    case Icon::Close:
      b.Line({0.24f, 0.24f}, {0.76f, 0.76f}, 0.13f);
      b.Line({0.76f, 0.24f}, {0.24f, 0.76f}, 0.13f);
      break;
    case Icon::Star: Star(b); break;
    case Icon::Wallet:
      // A folded wallet: the body, its flap across the top, and the clasp on the flap's end.
      b.Round(0.12f, 0.28f, 0.88f, 0.82f, 0.08f);
      b.Round(0.52f, 0.44f, 0.92f, 0.66f, 0.06f);
      // The clasp keeps its own brown to stand out from the wallet, taking only the alpha from the
      // caller.
      b.Disc(0.64f, 0.55f, 0.05f, Color{0.55f, 0.35f, 0, color.a});
      b.Box(0.2f, 0.2f, 0.72f, 0.3f);
      break;
    case Icon::Sound:
      // A loudspeaker and two sound waves.
      b.Box(0.12f, 0.38f, 0.3f, 0.62f);
      b.Tri({0.3f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f});
      b.Tri({0.3f, 0.38f}, {0.52f, 0.82f}, {0.3f, 0.62f});
      Arc(b, {0.5f, 0.5f}, 0.18f, 50, 130, 0.07f);
      Arc(b, {0.5f, 0.5f}, 0.33f, 50, 130, 0.07f);
      break;
    case Icon::Music:
      // A quaver: its head, stem and flag.
      b.Disc(0.36f, 0.7f, 0.14f);
      b.Line({0.47f, 0.7f}, {0.47f, 0.16f}, 0.08f);
      b.Line({0.47f, 0.18f}, {0.76f, 0.34f}, 0.1f);
      break;
    case Icon::Vibration:
      // A phone with a buzz on either side.
      b.Round(0.34f, 0.14f, 0.66f, 0.86f, 0.06f);
      b.Line({0.22f, 0.34f}, {0.22f, 0.66f}, 0.06f);
      b.Line({0.78f, 0.34f}, {0.78f, 0.66f}, 0.06f);
      b.Line({0.1f, 0.42f}, {0.1f, 0.58f}, 0.06f);
      b.Line({0.9f, 0.42f}, {0.9f, 0.58f}, 0.06f);
      break;
    case Icon::Calm:
      Wave(b, 0.36f);
      Wave(b, 0.64f);
      break;
  }
}

namespace {
// A painter is called with list, rect and colour but no icon, so the icon is fixed as a template
// argument.
template <Icon kIcon>
void Paint(UiDrawList& list, const CanvasRect& rect, Color color) {
  DrawIcon(list, kIcon, rect, color);
}
}  // namespace

platform::IconPainter PainterOf(Icon icon) {
  // Same order as Icon, like the names; the null first entry stands for None.
  static constexpr std::array<platform::IconPainter, 16> kPainters = {
      nullptr,           &Paint<Icon::Play>,  &Paint<Icon::Pause>, &Paint<Icon::Home>,      &Paint<Icon::Gear>,
      &Paint<Icon::Shop>, &Paint<Icon::Gem>,   &Paint<Icon::Ball>,  &Paint<Icon::Video>,     &Paint<Icon::Close>,
      &Paint<Icon::Star>, &Paint<Icon::Wallet>, &Paint<Icon::Sound>, &Paint<Icon::Music>,    &Paint<Icon::Vibration>,
      &Paint<Icon::Calm>};
  return kPainters[static_cast<size_t>(icon)];
}

}  // namespace velmo::content::art

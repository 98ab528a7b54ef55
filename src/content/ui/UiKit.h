#pragma once
// The look of the menus in one place (colours, type sizes, corner radii) and
// the builders every screen is made of. Positions are canvas pixels from an
// anchor point of the parent ((0,0) top-left, (1,1) bottom-right), which is
// also the element's own pivot: anchored at (0.5, 0) an element hangs from
// the middle of its parent's top edge.

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"
#include "content/art/Icons.h"
#include "platform/widgets/UiRect.h"
#include "platform/widgets/UiTree.h"

namespace velmo::content::ui {

namespace look {
using platform::Color;
inline constexpr Color kBackdrop = Color::Hex(0x0b1030, 0.55f);
inline constexpr Color kPanel = Color::Hex(0x1c2350);
inline constexpr Color kPanelEdge = Color::Hex(0x4a5bd4);
inline constexpr Color kRow = Color::Hex(0x2a3370);
// Button faces are deep enough for white captions (at least 4.5:1).
inline constexpr Color kPrimary = Color::Hex(0x15803d);    // play, continue
inline constexpr Color kVideo = Color::Hex(0xc2410c);      // anything paid for with a video
inline constexpr Color kNeutral = Color::Hex(0x4d5cc9);    // shop, settings, home
inline constexpr Color kDanger = Color::Hex(0xc42b3f);     // close
inline constexpr Color kGo = Color::Hex(0x2fd27f);         // good news written on a dark panel
inline constexpr Color kGem = Color::Hex(0x44e0ff);
inline constexpr Color kGold = Color::Hex(0xffd34d);
inline constexpr Color kText = Color::Hex(0xffffff);
inline constexpr Color kMuted = Color::Hex(0xb9c1ee);
inline constexpr Color kInk = Color::Hex(0x1a1440);  // text on gold and other light fills
// The 1080-wide canvas stands for a 360 dp phone: 1 dp (and 1 sp) is 3 canvas pixels.
inline constexpr float kDp = 3;
inline constexpr float kTitle = 32 * kDp;
inline constexpr float kHeading = 21 * kDp;
inline constexpr float kBody = 15 * kDp;
inline constexpr float kSmall = 12 * kDp;  // the smallest text a phone should show
inline constexpr float kNote = 12 * kDp;
inline constexpr float kTouch = 48 * kDp;  // the smallest touch target
}  // namespace look

// Said wherever the cash balance shows: the balance is play money.
inline constexpr const char* kPlayMoneyNote = "PLAY MONEY \xC2\xB7 no cash value";
inline constexpr const char* kPlayMoneyNote2 = "cannot be withdrawn or paid out";

struct Place {
  platform::Vec2 anchor{0.5f, 0.5f};
  platform::Vec2 position{0, 0};
  platform::Vec2 size{100, 100};
};

// A root of the interface: a screen or an overlay, stretched over the canvas,
// drawn above roots of lower order, hidden until the menu manager shows it.
// It reports its visibility to the telemetry under its name.
platform::Object& Screen(platform::Scene& scene, const std::string& name, int sortOrder, bool backdrop);

// An element with a rect only (a group, a placement).
platform::Object& Group(platform::Object& parent, const std::string& name, const Place& place);
platform::Image& Panel(platform::Object& parent, const std::string& name, const Place& place,
                       platform::Color color = look::kPanel, float radius = 48);
platform::Image& Picture(platform::Object& parent, const std::string& name, art::Icon icon, const Place& place,
                         platform::Color color = look::kText);
platform::Image& Disc(platform::Object& parent, const std::string& name, const Place& place, platform::Color color);
platform::Label& Text(platform::Object& parent, const std::string& name, const std::string& text, const Place& place,
                      float size = look::kBody, platform::Color color = look::kText, bool bold = false,
                      platform::TextAlign align = platform::TextAlign::Center);
// A rounded button with an optional icon at its left and a caption.
platform::Button& Button(platform::Object& parent, const std::string& name, const std::string& caption,
                         art::Icon icon, const Place& place, platform::Color face = look::kNeutral);
// A round button with an icon only.
platform::Button& RoundButton(platform::Object& parent, const std::string& name, art::Icon icon,
                              const Place& place, platform::Color face = look::kNeutral);
platform::Toggle& Switch(platform::Object& parent, const std::string& name, const Place& place);
platform::Slider& SliderBar(platform::Object& parent, const std::string& name, const Place& place, float min,
                            float max);
// An element spanning fractions of its parent (min and max corners, (0,0) top-left),
// so it scales with the parent.
platform::Object& Span(platform::Object& parent, const std::string& name, platform::Vec2 min, platform::Vec2 max);
// The play-money line, on a dark pill so it reads over the sky.
platform::Object& PlayMoneyNote(platform::Object& parent, const Place& place);
// A gold coin: the sign of the in-game cash balance.
platform::Object& Coin(platform::Object& parent, const std::string& name, const Place& place);
// The ball as it rolls, lit, filling the place: its own mesh, in the
// material that a SkinPreview on it picks.
platform::Object& BallModel(platform::Object& parent, const std::string& name, const Place& place);
// A small red dot at the top-right corner of its parent: something new there.
platform::Object& Reminder(platform::Object& parent, const std::string& name);

}  // namespace velmo::content::ui

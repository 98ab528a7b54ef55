// Every text and control of every screen, read from the widget tree: text is
// at least 12 sp, stands out from what it is drawn on, and every control is a
// touch target of at least 48 dp. The 1080-wide canvas stands for 360 dp.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MenuSceneFixture.h"
#include "ui/Hint.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/UiRect.h"

namespace velmo::test {
namespace {

using platform::Color;
using platform::Object;

constexpr float kPxPerDp = 1080.0f / 360.0f;

double Luminance(const Color& c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(const Color& a, const Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Over(const Color& top, const Color& below) {
  const float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

// Where an object sits, for messages: "Screen/panel/label".
std::string PathOf(const Object& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

// The fills under a label, nearest first, up to the first opaque one; empty
// when what lies under it is the 3D scene (a translucent backdrop does not count).
std::vector<Color> FillsUnder(const Object& label) {
  std::vector<Color> fills;
  for (const Object* o = &label; o; o = o->parent()) {
    const auto* image = o->GetComponent<platform::Image>();
    if (!image || image->icon || image->color.a <= 0) continue;
    fills.push_back(image->color);
    if (image->color.a >= 0.999f) return fills;
  }
  return {};
}

class ReadabilityTest : public MenuSceneFixture {};

TEST_F(ReadabilityTest, EveryTextIsLargeEnoughAndStandsOutFromWhatItIsDrawnOn) {
  Launch();
  int checked = 0;
  for (platform::Component* c : engine().scene().ComponentsOfType<platform::Label>()) {
    const auto& label = static_cast<const platform::Label&>(*c);
    const std::string where = PathOf(label.object());
    SCOPED_TRACE(where);
    const float sp = label.style.size / kPxPerDp;
    EXPECT_GE(sp, 12) << "text below 12 sp";
    // Large text (24 sp, or 18.7 sp bold) needs 3:1; the rest 4.5:1.
    const double needed = sp >= 24 || (label.bold && sp >= 18.66f) ? 3.0 : 4.5;
    const std::vector<Color> fills = FillsUnder(label.object());
    if (fills.empty()) {
      EXPECT_GT(label.outline.a, 0.99f) << "text over the 3D scene needs an outline";
      EXPECT_GE(Contrast(label.color, label.outline), needed);
    } else {
      Color under = fills.back();
      for (auto it = fills.rbegin() + 1; it != fills.rend(); ++it) under = Over(*it, under);
      EXPECT_GE(Contrast(Over(label.color, under), under), needed)
          << "against its fill, which is " << under.r << " " << under.g << " " << under.b;
    }
    ++checked;
  }
  EXPECT_GT(checked, 50) << "the menus were built";
}

TEST_F(ReadabilityTest, EveryControlIsATouchTargetOfAtLeast48Dp) {
  Launch();
  for (platform::Component* c : engine().scene().ComponentsOfType<platform::Control>()) {
    const Object& control = c->object();
    const auto* rect = control.GetComponent<platform::UiRect>();
    ASSERT_NE(rect, nullptr) << PathOf(control);
    if (rect->anchorMin != rect->anchorMax) continue;  // stretched over its parent, as wide as that
    EXPECT_GE(rect->size.x / kPxPerDp, 48) << PathOf(control);
    EXPECT_GE(rect->size.y / kPxPerDp, 48) << PathOf(control);
  }
}

bool Overlap(const platform::CanvasRect& a, const platform::CanvasRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(ReadabilityTest, TheMessageLineCoversNoControlOfAnyScreenItShowsOver) {
  Launch({.attribution = host::Attribution::NonOrganic});
  RunFor(0.6);
  const platform::CanvasRect line = menus().hint->object().GetComponent<platform::UiRect>()->CanvasBounds();
  // The shop (bought, not enough gems), a run (new best), game over (thanks for rating), and the start
  // screen a pick in the shop goes back to while the message still shows.
  const std::vector<std::string> screens = {"ShopMenu",  "GamingMenu",      "GameOverMenu", "GameStartMenu",
                                            "PauseMenu", "GameSettingMenu", "top"};
  for (const std::string& name : screens) {
    SCOPED_TRACE(name);
    for (platform::Component* c : engine().scene().ComponentsOfType<platform::Control>()) {
      const Object& control = c->object();
      const Object* root = &control;
      while (root->parent()) root = root->parent();
      if (root->name() != name) continue;
      const platform::CanvasRect at = control.GetComponent<platform::UiRect>()->CanvasBounds();
      EXPECT_FALSE(Overlap(line, at)) << PathOf(control) << " lies under the message line";
    }
  }
}

}  // namespace
}  // namespace velmo::test

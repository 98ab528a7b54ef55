/*
 * Checks how anchors, pivot, position and size turn into a rectangle on the canvas. One test
 * places a child in a panel of known position and size, case by case; the other changes the canvas
 * height and watches an item hung from the bottom edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace velmo::platform::testing {
namespace {

struct LayoutCase {
  const char* name;
  // Anchors are fractions of the parent and the pivot a fraction of the rect itself, from the top
  // left with y growing downward.
  Vec2 anchorMin, anchorMax, pivot, position, size;
  CanvasRect expected;  // inside a parent at (100, 200) sized 800x1000
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, AnchorsPlaceTheRectInItsParent) {
  UiScene ui;
  Object& parent = ui.Child(ui.gameOver(), "panel", {100, 200}, {800, 1000});
  Object& child = ui.engine().scene().CreateObject("item", &parent);
  UiRect& r = child.AddComponent<UiRect>();
  const LayoutCase& c = GetParam();
  r.anchorMin = c.anchorMin;
  r.anchorMax = c.anchorMax;
  r.pivot = c.pivot;
  r.position = c.position;
  r.size = c.size;
  CanvasRect got = r.CanvasBounds();
  EXPECT_FLOAT_EQ(got.x, c.expected.x);
  EXPECT_FLOAT_EQ(got.y, c.expected.y);
  EXPECT_FLOAT_EQ(got.width, c.expected.width);
  EXPECT_FLOAT_EQ(got.height, c.expected.height);
}

// In Centre the anchor point is (500, 700), and half the size comes off to give (400, 650). In
// BottomRightCorner x is 900 - 20 - 200 = 680. Where the anchors differ, size is added to the span
// between them: 800 - 40 = 760 wide, and for TopBar 800 + 0.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTest,
    ::testing::Values(
        LayoutCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {400, 650, 200, 100}},
        LayoutCase{"TopLeftCorner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}, {120, 230, 200, 100}},
        LayoutCase{"BottomRightCorner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {680, 1070, 200, 100}},
        LayoutCase{"StretchWithMargin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {120, 230, 760, 940}},
        LayoutCase{"TopBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 150}, {100, 210, 800, 150}}),
    [](const auto& info) { return info.param.name; });

// A screen's root spans the engine's canvas, so on a canvas extended for a
// taller screen what hangs from the bottom edge follows it; the canvas's height
// keeps within 1920..2520 whatever it is asked for.
TEST(CanvasLayoutTest, TheBottomEdgeFollowsATallerCanvas) {
  struct Case {
    float asked, height;
  };
  // NaN must end at the lower limit; a plain std::clamp would let it through.
  for (const Case& c : {Case{2337, 2337}, Case{1000, 1920}, Case{9000, 2520}, Case{std::nanf(""), 1920}}) {
    UiScene ui;
    ui.engine().SetCanvasHeight(c.asked);
    EXPECT_FLOAT_EQ(ui.engine().canvasSize().y, c.height) << c.asked;
    Object& item = ui.engine().scene().CreateObject("item", &ui.gameOver());
    UiRect& r = item.AddComponent<UiRect>().Anchor({0.5f, 1});
    r.position = {0, -30};
    r.size = {200, 100};
    // The item's lower edge sits 30 above the canvas bottom and it is 100 high, so its top is at
    // height - 130.
    EXPECT_FLOAT_EQ(r.CanvasBounds().y, c.height - 130) << c.asked;
  }
}

}  // namespace
}  // namespace velmo::platform::testing

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace velmo::platform::testing {
namespace {

struct LayoutCase {
  const char* name;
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

INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTest,
    ::testing::Values(
        LayoutCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {400, 650, 200, 100}},
        LayoutCase{"TopLeftCorner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}, {120, 230, 200, 100}},
        LayoutCase{"BottomRightCorner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {680, 1070, 200, 100}},
        LayoutCase{"StretchWithMargin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {120, 230, 760, 940}},
        LayoutCase{"TopBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 150}, {100, 210, 800, 150}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmo::platform::testing

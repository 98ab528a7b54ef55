/*
 * Checks how a pointer position becomes a slider value and when listeners hear of it. The tests
 * use UiScene's slider, which starts at 3, and run a frame after queuing pointer events and before
 * reading the value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"

namespace velmo::platform::testing {
namespace {

// The slider spans canvas x 140..940 with the range 1..5.
struct MapCase {
  float pointerX;
  bool whole;
  float value;
};

class SliderMapTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(SliderMapTest, PointerMapsToTheRange) {
  UiScene ui;
  ui.slider().wholeNumbers = GetParam().whole;
  ui.Down({GetParam().pointerX, 1240});
  ui.Frame();
  EXPECT_NEAR(ui.slider().value(), GetParam().value, 1e-4);
}

// The value is 1 + 4 * (x - 140) / 800, so x 340 gives 2. With whole numbers, 420 gives 2.4 and
// rounds to 2, while 460 gives 2.6 and rounds to 3.
INSTANTIATE_TEST_SUITE_P(Points, SliderMapTest,
                         ::testing::Values(MapCase{140, false, 1}, MapCase{940, false, 5}, MapCase{540, false, 3},
                                           MapCase{340, false, 2}, MapCase{420, true, 2}, MapCase{460, true, 3}));

TEST(SliderTest, DragFollowsThePointerPastTheSliderAndNotifiesEachChange) {
  UiScene ui;
  std::vector<float> heard;
  ui.slider().onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  ui.Down({340, 1240});
  ui.Frame();
  ui.Move({740, 1500});  // below the slider: still dragging it
  ui.Frame();
  ui.Move({2000, 1500});
  ui.Frame();
  ui.Up({2000, 1500});
  ui.Frame();
  // x 740 maps to 4, and 2000 is held at the upper end, 5. The release at the same place adds no
  // notice.
  EXPECT_EQ(heard, (std::vector<float>{2, 4, 5}));
  ui.Move({140, 1240});
  ui.Frame();
  EXPECT_FLOAT_EQ(ui.slider().value(), 5) << "moving after release changed the value";
}

TEST(SliderTest, ValuesAreKeptInTheRange) {
  UiScene ui;
  Slider& s = ui.slider();
  s.value(9);
  EXPECT_FLOAT_EQ(s.value(), 5);
  s.value(-3);
  EXPECT_FLOAT_EQ(s.value(), 1);
  // The value was 1, so the new range pulls it up to 2.
  s.SetRange(2, 3);
  EXPECT_FLOAT_EQ(s.value(), 2);
  EXPECT_THROW(s.SetRange(4, 3), std::invalid_argument);
  EXPECT_FLOAT_EQ(s.minValue(), 2) << "a refused range changed the slider";
}

TEST(SliderTest, DisabledSliderIgnoresThePointer) {
  UiScene ui;
  ui.slider().interactable = false;
  ui.Down({940, 1240});
  ui.Frame();
  EXPECT_FLOAT_EQ(ui.slider().value(), 3);
}

}  // namespace
}  // namespace velmo::platform::testing

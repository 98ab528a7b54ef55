/*
 * Checks which element the pointer reaches and what buttons, toggles and raw pointer listeners
 * make of it. Down, Move and Up only queue events on the UiScene, so a test runs a frame before it
 * looks at the outcome. Two screens have a button at the same spot with a counter each, which
 * shows which of them heard a tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace velmo::platform::testing {
namespace {

// One pointer event, or the end of a frame.
struct Step {
  enum Kind { Down, Move, Up, Frame } kind;
  // Left at its default for a Frame step, which has no position.
  Vec2 at{};
};

struct ClickCase {
  std::string name;
  std::vector<Step> steps;
  int clicks;
};

class ButtonClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClickTest, ClickIsPressAndReleaseInside) {
  UiScene ui;
  for (const Step& s : GetParam().steps) {
    switch (s.kind) {
      case Step::Down: ui.Down(s.at); break;
      case Step::Move: ui.Move(s.at); break;
      case Step::Up: ui.Up(s.at); break;
      case Step::Frame: ui.Frame(); break;
    }
  }
  // The sequences end on an Up with no frame after it; without this one the release would not be
  // handled before the checks.
  ui.Frame();
  EXPECT_EQ(ui.clicks, GetParam().clicks);
  EXPECT_EQ(ui.hiddenClicks, 0) << "a hidden screen's button heard the pointer";
  EXPECT_FALSE(ui.play().isPressed());
}

constexpr Vec2 kIn = UiScene::kInside, kOut = UiScene::kOutside;
// One unit inside the button's top-left corner at (340, 800).
constexpr Vec2 kEdgeIn{341, 801};

// A click needs press and release on the button with no move off it between them. Leaving once
// loses the press for good, even if the pointer comes back before the release. A press and release
// queued in the same frame must still count as a full click.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonClickTest,
    ::testing::Values(
        ClickCase{"PressReleaseInside", {{Step::Down, kIn}, {Step::Frame}, {Step::Up, kIn}}, 1},
        ClickCase{"SameFrameTap", {{Step::Down, kIn}, {Step::Up, kIn}}, 1},
        ClickCase{"MoveWithinStillClicks", {{Step::Down, kIn}, {Step::Frame}, {Step::Move, kEdgeIn}, {Step::Frame}, {Step::Up, kEdgeIn}}, 1},
        ClickCase{"ReleaseOutside", {{Step::Down, kIn}, {Step::Frame}, {Step::Up, kOut}}, 0},
        ClickCase{"DragOffCancels", {{Step::Down, kIn}, {Step::Frame}, {Step::Move, kOut}, {Step::Frame}, {Step::Up, kOut}}, 0},
        ClickCase{"DragOffAndBackStaysCancelled",
                  {{Step::Down, kIn}, {Step::Frame}, {Step::Move, kOut}, {Step::Frame}, {Step::Move, kIn}, {Step::Frame}, {Step::Up, kIn}},
                  0},
        ClickCase{"PressOutsideReleaseInside", {{Step::Down, kOut}, {Step::Frame}, {Step::Move, kIn}, {Step::Frame}, {Step::Up, kIn}}, 0},
        ClickCase{"TwoTaps", {{Step::Down, kIn}, {Step::Up, kIn}, {Step::Frame}, {Step::Down, kIn}, {Step::Up, kIn}}, 2}),
    [](const auto& info) { return info.param.name; });

TEST(ButtonLookTest, PressedWhileHeldAndDisabledWhenNotInteractable) {
  UiScene ui;
  ui.Down(UiScene::kInside);
  ui.Frame();
  EXPECT_TRUE(ui.play().isPressed());
  EXPECT_EQ(ui.play().Tint(), ui.play().pressedColor);
  ui.Up(UiScene::kInside);
  ui.Frame();
  EXPECT_EQ(ui.play().Tint(), ui.play().normalColor);

  ui.play().interactable = false;
  // No frame runs between the change and this check, so the tint has to follow interactable
  // directly.
  EXPECT_EQ(ui.play().Tint(), ui.play().disabledColor);
  ui.Down(UiScene::kInside);
  ui.Up(UiScene::kInside);
  ui.Frame();
  // The one click comes from the first tap, made while the button was enabled.
  EXPECT_EQ(ui.clicks, 1) << "a disabled button clicked";
}

TEST(ButtonLookTest, BecomingDisabledWhileHeldLosesThePress) {
  UiScene ui;
  ui.Down(UiScene::kInside);
  ui.Frame();
  // The press has already been taken by an enabled button; the release inside must still not
  // click.
  ui.play().interactable = false;
  ui.Up(UiScene::kInside);
  ui.Frame();
  EXPECT_EQ(ui.clicks, 0);
}

TEST(HiddenScreenTest, OnlyTheShownScreenHearsThePointer) {
  UiScene ui;
  ui.Down(UiScene::kInside);
  ui.Up(UiScene::kInside);
  ui.Frame();
  EXPECT_EQ(ui.clicks, 1);
  EXPECT_EQ(ui.hiddenClicks, 0);

  // Swaps the screens. From here hiddenClicks counts taps on the shown PauseMenu button, and
  // clicks must stand still.
  ui.gameOver().SetActive(false);
  ui.pause().SetActive(true);
  ui.Down(UiScene::kInside);
  ui.Up(UiScene::kInside);
  ui.Frame();
  EXPECT_EQ(ui.clicks, 1);
  EXPECT_EQ(ui.hiddenClicks, 1);

  ui.pause().SetActive(false);
  ui.Down(UiScene::kInside);
  ui.Up(UiScene::kInside);
  ui.Frame();
  EXPECT_EQ(ui.clicks + ui.hiddenClicks, 2) << "nothing is shown, nothing may click";
}

TEST(HiddenScreenTest, HidingTheScreenWhileHeldCancelsTheClick) {
  UiScene ui;
  ui.Down(UiScene::kInside);
  ui.Frame();
  // Hidden between press and release, so the release finds its button no longer shown.
  ui.gameOver().SetActive(false);
  ui.Up(UiScene::kInside);
  ui.Frame();
  EXPECT_EQ(ui.clicks, 0);
}

TEST(HiddenScreenTest, PanelOnTopBlocksTheButtonBelow) {
  UiScene ui;
  Object& overlay = ui.Screen("AdOverlay");
  // Puts the overlay above the game over screen. It has an image but no button, and even partly
  // see-through it must take the pointer.
  overlay.GetComponent<Canvas>()->sortOrder = 10;
  overlay.AddComponent<Image>().color = Color::Hex(0x000000, 0.6f);
  ui.Down(UiScene::kInside);
  ui.Up(UiScene::kInside);
  ui.Frame();
  EXPECT_EQ(ui.clicks, 0);
  // The same tap now clicks, which shows that the overlay was what stopped it.
  overlay.SetActive(false);
  ui.Down(UiScene::kInside);
  ui.Up(UiScene::kInside);
  ui.Frame();
  EXPECT_EQ(ui.clicks, 1);
}

TEST(PointerEventsTest, UpGoesToTheElementThePressBeganOn) {
  UiScene ui;
  // Covers y 1500 to 1800 over x 0 to 1080, so the release at y 100 is well outside and still has
  // to arrive here.
  Object& area = ui.Child(ui.gameOver(), "touchArea", {0, 1500}, {1080, 300});
  auto& events = area.AddComponent<PointerEvents>();
  std::vector<std::string> heard;
  events.onPointerDown.AddListener([&](Vec2) { heard.push_back("down"); });
  events.onPointerUp.AddListener([&](Vec2 p) { heard.push_back(p.y < 1500 ? "up outside" : "up inside"); });
  ui.Down({540, 1600});
  ui.Frame();
  ui.Move({540, 100});
  ui.Up({540, 100});
  ui.Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up outside"}));
}

TEST(ToggleTest, ClickFlipsAndNotifiesOnce) {
  UiScene ui;
  Object& o = ui.Child(ui.gameOver(), "soundToggle", {100, 100}, {200, 100});
  auto& toggle = o.AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  // The toggle starts on, so two taps give false and then true.
  for (int i = 0; i < 2; ++i) {
    ui.Down({200, 150});
    ui.Up({200, 150});
    ui.Frame();
  }
  toggle.isOn(true);                 // no change: no notice
  toggle.SetIsOnWithoutNotify(false);
  // Still two entries: setting the same value is no change, and the last call changes the value
  // silently.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_FALSE(toggle.isOn());
}

}  // namespace
}  // namespace velmo::platform::testing

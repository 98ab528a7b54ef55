// The steering sensitivity on the game-over screen, and its two-decimal text.

#include "MenuSceneFixture.h"
#include "core/PlayerData.h"
#include "ui/GameOverMenu.h"
#include "ui/NumberText.h"

namespace velmo::test {
namespace {

TEST(FixedTwoDecimals, RoundsToTwoDecimalsWithAPointAndNoNegativeZero) {
  // 7.256 goes up to 7.26 and 0.994 down to 0.99. -0.001 rounds to zero and has to lose its sign,
  // which printf's "%.2f" would keep as "-0.00".
  const std::pair<float, const char*> cases[] = {
      {5, "5.00"}, {7.256f, "7.26"}, {10, "10.00"}, {0.994f, "0.99"}, {-0.001f, "0.00"}, {-1.5f, "-1.50"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(ui::FixedTwoDecimals(value), text) << value;
}

using SensitivityTest = MenuSceneFixture;

TEST_F(SensitivityTest, TheSliderShowsTheStoredValueAndStoresEveryMove) {
  // Stored before the launch, so the slider has to fetch it from the player data.
  PlayerData::sensitivity(6.5f);
  Launch();
  Tap("GameStartMenu/btnPlay");
  EndRun(20);
  RunFor(2.1);
  Tap("btnSkip");
  auto& over = ScreenComponent<GameOverMenu>("GameOverMenu");
  EXPECT_FLOAT_EQ(over.sliderSensitivity->value(), 6.5f);
  EXPECT_EQ(over.sensitivityTxt->text, "6.50");
  for (float v : {7.254f, 3.0f, 9.999f}) {
    over.sliderSensitivity->value(v);
    EXPECT_FLOAT_EQ(PlayerData::sensitivity(), v);
    EXPECT_EQ(over.sensitivityTxt->text, ui::FixedTwoDecimals(v));
  }
  // Only the text is rounded: the last move stored 9.999 and shows as 10.00.
  EXPECT_EQ(over.sensitivityTxt->text, "10.00");
}

}  // namespace
}  // namespace velmo::test

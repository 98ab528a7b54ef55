#include <gtest/gtest.h>

#include "bot/MenuRoute.h"
#include "platform/app/Telemetry.h"

namespace velmo::test {
namespace {

// Screens come and go in the telemetry; the route looks once a frame.
class MenuRouteTest : public ::testing::Test {
 protected:
  void Show(std::string_view screen, bool shown = true) { telemetry.SetScreenShown(screen, shown); }
  void Frames(int run, int count) {
    for (int i = 0; i < count; ++i, now += 1.0 / 60) route.Look(run, telemetry, now);
  }

  platform::Telemetry telemetry;
  bot::MenuRoute route;
  double now = 0;
};

TEST_F(MenuRouteTest, ScreensAndTheirTapsAreListedPerRun) {
  Show("GameStartMenu");
  Frames(1, 20);
  route.Tapped(1, "GameStartMenu/btnPlay");
  Show("GameStartMenu", false);
  Frames(1, 60);
  Show("AskingContinueMenu");
  Frames(1, 20);
  route.Tapped(1, "AskingContinueMenu/btnWatchVideo1");
  Show("AskingContinueMenu", false);
  Frames(1, 60);
  Show("GameOverMenu");
  Frames(1, 20);
  route.Tapped(1, "GameOverMenu/btnGainBall");
  route.Tapped(1, "GameOverMenu/btnPlay");
  Show("GameOverMenu", false);
  Show("GameStartMenu");  // the restart's start screen, replaced within a frame
  Frames(1, 1);
  Show("GameStartMenu", false);
  Frames(2, 60);
  Show("AskingContinueMenu");
  Frames(2, 400);  // the countdown runs out
  Show("AskingContinueMenu", false);
  Show("CashMenu");
  Frames(2, 20);
  route.Tapped(2, "CashMenu/btnOpenBox");
  Show("CashMenu", false);
  Show("GameOverMenu");
  Show("RateUsMenu");  // over the game over
  Frames(2, 20);
  route.Tapped(2, "RateUsMenu/btnStars[4]");
  Show("RateUsMenu", false);
  Frames(2, 20);
  EXPECT_EQ(route.Text(),
            "  1  start: play; continue offer: continue by video; game over: refill balls by video, play again\n"
            "  2  continue offer; cash: open the box by video; rate us: btnStars[4]; game over\n");
  EXPECT_EQ(route.passing(), "GameOverMenu");
}

TEST_F(MenuRouteTest, AScreenCountsOnceItHasBeenUpForAGlance) {
  Show("GameOverMenu");
  Frames(1, 1);
  EXPECT_EQ(route.passing(), "");
  Frames(1, 7);
  EXPECT_EQ(route.passing(), "GameOverMenu");
  EXPECT_EQ(route.Text(), "  1  game over\n");
}

// A player's own taps can play runs while the bot looks away: the screen it
// taps next may still be the one it noted for an earlier run.
TEST_F(MenuRouteTest, ATapForALaterRunOnAScreenStillUpStartsThatRunsLine) {
  Show("GameOverMenu");
  Frames(1, 20);
  Frames(3, 5);
  route.Tapped(3, "GameOverMenu/btnPlay");
  route.Tapped(3, "GameOverMenu/btnPlay");
  EXPECT_EQ(route.Text(), "  1  game over\n  2  \n  3  game over: play again, play again\n");
}

}  // namespace
}  // namespace velmo::test

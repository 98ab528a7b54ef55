// The in-game screen: its texts, the cash-box indicator, and pausing by
// button, back key or the application going to the background.

#include <algorithm>
#include <memory>

#include "MenuSceneFixture.h"
#include "core/CashBoxInfo.h"
#include "core/PlayerData.h"
#include "ui/AskingContinueMenu.h"
#include "ui/GamingMenu.h"
#include "ui/Hint.h"
#include "ui/MenuManager.h"
#include "ui/UiPop.h"

namespace velmo::test {
namespace {

using State = GameManager::State;

class GamingMenuTest : public MenuSceneFixture {
 protected:
  // Dereferenced unchecked, so call it only once a run has begun: the screen is made when it is
  // first shown.
  GamingMenu& screen() { return *GamingMenu::Instance(); }
};

TEST_F(GamingMenuTest, ShowsTheDistanceAndTheShareWonOnceThereIsOne) {
  Launch();
  Tap("GameStartMenu/btnPlay");
  const std::string before = screen().gainCashPercentTxt->text;
  gm().ballDistance(125);
  RunFrames(1);
  EXPECT_EQ(screen().distanceTxt->text, "125M");
  EXPECT_EQ(screen().gainCashPercentTxt->text, before) << "nothing won yet: the text stays as it was";
  // The share is won without a cash box here; the text depends on the collected percentage alone.
  gm().CollectCashCount(1);
  RunFrames(1);
  EXPECT_EQ(screen().gainCashPercentTxt->text, "1%");
}

TEST_F(GamingMenuTest, PassingTheBestDistanceIsAnnouncedOnceAndTheEndScreensMarkIt) {
  // Stored before the launch, so the run starts with 100 as the distance to beat.
  PlayerData::BestDistance(100);
  Launch();
  Tap("GameStartMenu/btnPlay");
  Hint& hint = *menus().hint;
  gm().ballDistance(100);
  RunFrames(1);
  EXPECT_FALSE(hint.object().activeSelf()) << "equal is not better";
  gm().ballDistance(101);
  RunFrames(1);
  ASSERT_TRUE(hint.object().activeSelf());
  EXPECT_EQ(hint.text->text, "NEW BEST!");
  // Long enough for the hint to hide itself. If it is active after the next, longer distance, it
  // was announced a second time.
  RunFor(2);
  gm().ballDistance(140);
  RunFrames(1);
  EXPECT_FALSE(hint.object().activeSelf()) << "said once per run";
  // By the time the end screen is checked, 140 is already the stored best, so the mark cannot come
  // from comparing the distance with the stored value at that point.
  EndRun(140);
  EXPECT_EQ(PlayerData::BestDistance(), 140);
  EXPECT_TRUE(ScreenComponent<AskingContinueMenu>("AskingContinueMenu").newBestObj->activeSelf());
}

// A short run beats nothing; a first run has no best to beat, though it stores one.
class NoBestTest : public GamingMenuTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(NoBestTest, ClaimsNoBest) {
  const int32_t best = GetParam();
  PlayerData::BestDistance(best);
  Launch();
  Tap("GameStartMenu/btnPlay");
  // With no best, 80 is run and becomes the stored best; with 500, the run covers 250 and the 500
  // stays. Neither may show the hint or the mark.
  const int32_t distance = best == 0 ? 80 : best / 2;
  gm().ballDistance(distance);
  RunFrames(1);
  EXPECT_FALSE(menus().hint->object().activeSelf());
  EndRun(distance);
  EXPECT_EQ(PlayerData::BestDistance(), std::max(best, distance));
  EXPECT_FALSE(ScreenComponent<AskingContinueMenu>("AskingContinueMenu").newBestObj->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(FirstOrShortRun, NoBestTest, ::testing::Values(0, 500));

TEST_F(GamingMenuTest, TheBoxIndicatorShowsOnlyInRunsWithABoxAndMarksTheCrash) {
  struct Case {
    int32_t boxIndex;
    bool indicator;
  };
  Launch();
  for (const Case c : {Case{-1, false}, Case{0, false}, Case{3, true}}) {
    engine().LoadScene(0);  // each run is a scene load of its own
    RunFrames(1);
    // Set after the load, because every load builds a new GameManager and a box given to the
    // earlier one would be lost.
    gm().cashBox = std::make_shared<CashBoxInfo>(100, c.boxIndex);
    menus().IPlay();  // as StartGame does, once it has rolled the box
    RunFrames(1);
    EXPECT_EQ(screen().boxAni->object().activeSelf(), c.indicator) << c.boxIndex;
    EXPECT_EQ(screen().boxAni->isPlaying(), c.indicator) << "the show animation plays with it";
    EXPECT_FALSE(screen().boxObj->activeSelf());
    // Called directly, without a crash. The mark appears even for indexes -1 and 0, so CrashedBox
    // itself does not check whether the run has a box.
    screen().CrashedBox();
    EXPECT_TRUE(screen().boxObj->activeSelf());
  }
}

TEST_F(GamingMenuTest, TheBackKeyAndTheBackgroundPauseOnlyARunBeingPlayed) {
  struct Case {
    State before;
    bool backKey;  // else the application goes to the background
    State after;
  };
  const Case cases[] = {{State::Playing, true, State::Pause},
                        {State::Playing, false, State::Pause},
                        {State::Falling, true, State::Falling},
                        {State::Finish, false, State::Finish}};
  Launch();
  Tap("GameStartMenu/btnPlay");
  for (const Case& c : cases) {
    // Clears the pause left by the case before. The state is forced afterwards, so that resuming
    // cannot overwrite it.
    gm().ResumeGame();
    gm().state(c.before);
    RunFrames(1);
    if (c.backKey) {
      input->QueueBackKey();
      // A queued key is handled in the next frame, while the switch to the background takes effect
      // inside the call and needs none.
      RunFrames(1);
    } else {
      engine().SetAppPaused(true);
      // Coming back to the foreground must not resume the run: the expected state is still Pause
      // after it.
      engine().SetAppPaused(false);
    }
    EXPECT_EQ(gm().state(), c.after) << GameManager::PhaseName(c.before) << (c.backKey ? " back key" : " background");
    EXPECT_EQ(Shown("PauseMenu"), c.after == State::Pause);
  }
}

}  // namespace
}  // namespace velmo::test

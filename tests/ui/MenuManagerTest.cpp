// The menu manager's own rules: what the trace hears, the wallet button, the
// host's video-loading overlay, the back key, the countdown after a continue.

#include "MenuSceneFixture.h"
#include "core/PlayerData.h"
#include "platform/java/HostMessages.h"

namespace velmo::test {
namespace {

using MenuManagerTest = MenuSceneFixture;

TEST_F(MenuManagerTest, TheTraceHearsEachRealChangeOfAScreenOnce) {
  Launch();
  EXPECT_EQ(Count("screen", "\"name\":\"GameStartMenu\",\"shown\":true"), 1);
  menus().ShowGameStart();
  menus().ShowGameStart();
  // Matches records of either kind, shown or hidden, so hiding and showing the screen again would
  // also fail here.
  EXPECT_EQ(Count("screen", "GameStartMenu"), 1) << "showing a shown screen changes nothing";
  menus().ShowHint("hello");
  RunFor(1.6);
  EXPECT_EQ(Count("screen", "\"name\":\"hint\",\"shown\":true"), 1);
  EXPECT_EQ(Count("screen", "\"name\":\"hint\",\"shown\":false"), 1) << "the hint hides itself";
}

TEST_F(MenuManagerTest, TheWalletButtonOfAnOrganicInstallOnlyClearsTheReminder) {
  Launch();
  // The host reports the attribution after half a second; until then the organic bar cannot be
  // relied on.
  RunFor(0.6);
  ASSERT_TRUE(Shown("top1"));
  EXPECT_TRUE(menus().cashRemind->activeSelf());
  menus().ShowPaypal();
  EXPECT_TRUE(PlayerData::ClickedCash());
  EXPECT_FALSE(menus().cashRemind->activeSelf());
  EXPECT_FALSE(Shown("paypal"));
  EXPECT_EQ(Count("event", "velmo_luck_wallet"), 0);
}

TEST_F(MenuManagerTest, TheHostsLoadingWindowAndTheBackKeyReachTheManager) {
  Launch();
  auto& messages = *engine().service<platform::HostMessages>();
  // Posted by object and method name, as the host calls into the game, and delivered in the next
  // frame.
  messages.Post(platform::HostMessages::kGameBridgeObject, "ShowLoadingRewardVideoWindow", "");
  RunFrames(1);
  EXPECT_TRUE(Shown("videoLoading"));
  messages.Post(platform::HostMessages::kGameBridgeObject, "HideLoadingRewardVideoWindow", "");
  RunFrames(1);
  EXPECT_FALSE(Shown("videoLoading"));

  // The overlay is already hidden, yet the back key still sends the host its request to close the
  // window.
  input->QueueBackKey();
  RunFrames(1);
  EXPECT_EQ(Count("host", "hideLoadingRewardVideoWindow"), 1);
  EXPECT_TRUE(Shown("GameStartMenu")) << "on the start screen the back key does nothing else";
  EXPECT_EQ(gm().state(), GameManager::State::Menu);
}

TEST_F(MenuManagerTest, PausingDuringTheCountdownHidesItForGood) {
  Launch();
  Tap("GameStartMenu/btnPlay");
  EndRun(50);
  gm().Respawn();
  ASSERT_TRUE(Shown("timeRespawnTxt"));
  // Stops partway through the three-second hold. With the 2 s after the resume, 3.2 s have passed,
  // so a countdown that came back at any later tick would be noticed.
  RunFor(1.2);
  gm().PauseGame();
  EXPECT_FALSE(Shown("timeRespawnTxt"));
  gm().ResumeGame();
  EXPECT_TRUE(Shown("GamingMenu"));
  EXPECT_FALSE(Shown("timeRespawnTxt"));
  RunFor(2);
  EXPECT_FALSE(Shown("timeRespawnTxt"));
}

TEST_F(MenuManagerTest, TheSecondEndGoesToTheCashScreenWhenCashWasWon) {
  Launch();
  Tap("GameStartMenu/btnPlay");
  EndRun(50);
  // Uses up the continue. The next end therefore skips the continue screen and, with 12 percent
  // won, leads straight to the cash screen without a tap on the skip button.
  gm().Respawn();
  gm().CollectCashCount(12);
  EndRun(90);
  EXPECT_TRUE(Shown("CashMenu"));
  EXPECT_EQ(Count("event", "velmo_game_end"), 0) << "reported when the game-over screen comes";
}

}  // namespace
}  // namespace velmo::test

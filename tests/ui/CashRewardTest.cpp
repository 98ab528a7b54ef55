// The cash screen: the reward of a share of the run's box, its count-up, and
// the payout after a video, once per run and never past the install's ceiling.

#include <memory>

#include "MenuSceneFixture.h"
#include "core/CashBoxInfo.h"
#include "core/Extentions.h"
#include "core/GameStateData.h"
#include "core/PlayerData.h"
#include "ui/CashMenu.h"

namespace velmo::test {
namespace {

class CashRewardTest : public MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    Launch({.attribution = host::Attribution::NonOrganic});
    RunFor(0.6);  // the host reports the attribution after 0.5 s
  }
  // A run that crashed into a box worth `cash` and won `percent` of it, then declined the continue.
  CashMenu& WinShare(int32_t cash, int32_t percent) {
    Tap("GameStartMenu/btnPlay");
    gm().cashBox = std::make_shared<CashBoxInfo>(cash, 3);
    gm().CollectCashCount(percent);
    gm().CollectDiamondCount(9);
    EndRun(300);
    RunFor(2.1);
    Tap("btnSkip");
    return ScreenComponent<CashMenu>("CashMenu");
  }
};

TEST_F(CashRewardTest, TheTopBarAndWalletAreOnlyForNonOrganicInstalls) {
  EXPECT_TRUE(Shown("top"));
  EXPECT_FALSE(Shown("top1"));
  EXPECT_EQ(menus().cashCountTxt->text, "$0.00");
  Tap("btnPaypal");
  EXPECT_TRUE(Shown("paypal"));
  EXPECT_EQ(Count("event", "velmo_luck_wallet"), 1);
  EXPECT_FALSE(menus().cashRemind->activeSelf());
  Tap("btnClosePaypal");
  EXPECT_FALSE(Shown("paypal"));

  GameStateData::AfStatus(AFStatus::Organic);
  RunFrames(1);
  EXPECT_FALSE(Shown("top")) << "an attribution change swaps the bars at once";
  EXPECT_TRUE(Shown("top1"));
}

TEST_F(CashRewardTest, AShareOfTheBoxCountsUpAndIsPaidAfterTheVideo) {
  CashMenu& cash = WinShare(30, 37);
  ASSERT_TRUE(Shown("CashMenu"));
  EXPECT_EQ(cash.rewardCount, 11);
  EXPECT_EQ(cash.cashRewardPercentTxt->text, "Cash collect 37 %");
  EXPECT_EQ(cash.remindTxt->text, "Well done! You collect 9 gems and win 37% of cash as $0.11!");
  EXPECT_LT(cash.displayCount, 11) << "counting up";
  EXPECT_TRUE(cash.btnOpenBox->object().activeSelf());
  EXPECT_FALSE(cash.btnOpenBox1->object().activeSelf());
  RunFor(0.3);
  EXPECT_EQ(cash.cashRewardTxt->text, "$0.11") << "and no further than the reward";

  Tap("btnOpenBox");
  EXPECT_EQ(Count("event", "velmo_luck_box"), 1);
  RunFor(3.6);
  EXPECT_EQ(PlayerData::CashCount(), 11);
  EXPECT_TRUE(Shown("GameOverMenu"));
  EXPECT_TRUE(Shown("RateUsMenu")) << "not rated yet, offered fewer than three times";
  EXPECT_EQ(Count("event", "velmo_luck_balance"), 1);
  EXPECT_EQ(Count("event", "velmo_game_end"), 1);
  RunFrames(1);
  EXPECT_EQ(menus().cashCountTxt->text, "$0.11");

  cash.OpenBoxCallback();  // a second reward for the same run
  EXPECT_EQ(PlayerData::CashCount(), 11);
  EXPECT_EQ(Count("event", "velmo_game_end"), 1);
}

TEST_F(CashRewardTest, TheCountUpReachesTheWinWhenItsSparkleEnds) {
  struct Case {
    int32_t box, percent;
    int32_t steps;  // of 1 cent below $1, of a hundredth of the win from $1
  };
  // Steps shorter than a frame: the figure must still keep time with the sparkle.
  const Case cases[] = {{30, 37, 11}, {104, 100, 104}, {199, 100, 199}, {900, 100, 100}};
  for (const Case& c : cases) {
    CashMenu& cash = WinShare(c.box, c.percent);
    SCOPED_TRACE(cash.rewardCount);
    const double countUp = cash.waitTime * c.steps;
    EXPECT_FLOAT_EQ(cash.particle->settings.duration, static_cast<float>(countUp));
    EXPECT_LT(countUp, 2.01) << "a win counts up within 2 s";
    RunFor(countUp * 0.4);
    EXPECT_LT(cash.displayCount, cash.rewardCount);
    EXPECT_GT(cash.displayCount, cash.rewardCount / 5);
    RunFor(countUp * 0.6 + 0.02);
    EXPECT_EQ(cash.cashRewardTxt->text, Extentions::ToCashString(cash.rewardCount));
    gm().BackToMain();
    RunFrames(2);
  }
}

TEST_F(CashRewardTest, ThePayoutNeverLiftsTheBalancePastTheCeiling) {
  struct Case {
    int32_t belowCeiling;  // the balance's distance to the ceiling before the run
    int32_t box, percent;
    int32_t paid;
  };
  const Case cases[] = {{200, 120, 100, 120}, {50, 120, 100, 50}, {0, 120, 50, 0}, {-30, 120, 50, 0}};
  for (const Case& c : cases) {
    const int32_t balance = PlayerData::MaxCashCount() - c.belowCeiling;
    PlayerData::CashCount(balance);
    CashMenu& cash = WinShare(c.box, c.percent);
    Tap("btnOpenBox");
    RunFor(3.6);
    EXPECT_EQ(PlayerData::CashCount() - balance, c.paid) << "below the ceiling by " << c.belowCeiling;
    EXPECT_EQ(cash.rewardCount, c.paid);
    gm().BackToMain();  // the next case plays a run of its own
    RunFrames(2);
  }
}

TEST_F(CashRewardTest, ManyWinningRunsInARowFillTheBalanceUpToTheCeilingAndNoFurther) {
  const int32_t ceiling = PlayerData::MaxCashCount();
  for (int run = 0; run < 10; ++run) {
    WinShare(120, 100);
    Tap("btnOpenBox");
    RunFor(3.6);
    EXPECT_LE(PlayerData::CashCount(), ceiling) << "run " << run;
    gm().BackToMain();
    RunFrames(2);
  }
  EXPECT_EQ(PlayerData::CashCount(), ceiling);
  EXPECT_EQ(Count("event", "velmo_luck_balance"), 10);
}

TEST_F(CashRewardTest, TheBackKeyLeavesWithoutPaymentOnlyAfterThreeSeconds) {
  CashMenu& cash = WinShare(120, 100);
  input->QueueBackKey();
  RunFrames(1);
  EXPECT_TRUE(Shown("CashMenu")) << "locked for the first 3 s";
  EXPECT_EQ(Count("host", "hideLoadingRewardVideoWindow"), 1) << "the back key always asks the host to close its window";
  RunFor(3);
  input->QueueBackKey();
  RunFrames(1);
  EXPECT_TRUE(Shown("GameOverMenu"));
  EXPECT_FALSE(Shown("RateUsMenu"));
  cash.OpenBoxCallback();  // a video that completes after the screen was left
  EXPECT_EQ(PlayerData::CashCount(), 0);
  EXPECT_EQ(Count("event", "velmo_game_end"), 1);
}

}  // namespace
}  // namespace velmo::test

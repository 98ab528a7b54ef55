// The real game through its menus, driven by scripts that tap like a player.
// The ball rolls unsteered, so a run ends by itself within a minute.

#include <gtest/gtest.h>

#include "scenario/harness/VelmoProcess.h"
#include "scenario/menus/TraceLines.h"

namespace velmo::scenario {
namespace {

// Plays from launch until the first run ends and the continue offer appears. Waits that a test
// appends therefore count from the moment of the offer. The tap on Play needs the start menu to be
// up, hence the wait before it.
constexpr const char* kToTheContinue =
    "wait-until screen=GameStartMenu 5\n"
    "wait 0.5\n"
    "tap btnPlay\n"
    "wait-until screen=AskingContinueMenu 300\n";

// Runs one whole game process on the given script, with a fixed seed so that the run repeats. The
// store prefs.db stays in the folder, so a second call with the same folder acts as the next
// launch with the saved values. The script is overwritten and the trace afterwards holds the
// latest process only, so read a trace before playing again if both matter.
VelmoResult Play(const ScenarioFolder& folder, const std::string& script, std::vector<std::string> extra = {}) {
  folder.Write("script.txt", script);
  std::vector<std::string> args = {"--headless", "--seed", "3", "--prefs", "prefs.db", "--script", "script.txt",
                                   "--trace", "trace.jsonl"};
  args.insert(args.end(), extra.begin(), extra.end());
  return folder.Run(args);
}

// Nobody answers the continue offer here, so it has to lapse by itself: the script allows 6 s for
// a game-over screen that is due after 5. The replay is then paused after about a second and left
// for the start menu.
TEST(MenuScenario, FirstLaunchPlaysARunThroughTheContinueToGameOverThenPlaysAgainAndGoesHome) {
  ScenarioFolder folder("menus-first-launch");
  VelmoResult r = Play(folder, std::string(kToTheContinue) +
                                   "wait-until screen=GameOverMenu 6\n"
                                   "wait 0.5\n"
                                   "tap GameOverMenu/btnPlay\n"
                                   "wait-until state=Playing 2\n"
                                   "wait 1\n"
                                   "key back\n"
                                   "wait-until screen=PauseMenu 1\n"
                                   "tap btnHome\n"
                                   "wait-until screen=GameStartMenu 2\n"
                                   "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string trace = folder.Read("trace.jsonl");
  const auto ends = Lines(trace, "run");
  ASSERT_FALSE(ends.empty());
  const auto ask = Lines(trace, "screen", Shown("AskingContinueMenu"));
  const auto over = Lines(trace, "screen", Shown("GameOverMenu"));
  ASSERT_EQ(ask.size(), 1u);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_NEAR(over[0].t - ask[0].t, 5.0, 0.05) << "the offer runs out after 5 s";
  // Only the first run is played to its end. The replay is left from the pause screen, so it adds
  // neither a best distance nor a game-end event.
  EXPECT_EQ(Lines(trace, "prefs", "\"key\":\"BestDistance\"").size(), 1u);
  EXPECT_EQ(Lines(trace, "event", "velmo_game_end").size(), 1u);

  const auto ads = Lines(trace, "host", "\"method\":\"showInterstitial\"");
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_NE(ads[0].text.find("\"args\":[1]"), std::string::npos);
  const auto balls = Lines(trace, "prefs", "\"key\":\"BallCount\"");
  // A new store starts with fifteen balls and each start takes one: 15 to 14 for the first run, 14
  // to 13 for the replay.
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_NE(balls[0].text.find("\"value\":14"), std::string::npos);
  EXPECT_NE(balls[1].text.find("\"value\":13"), std::string::npos);
  EXPECT_NEAR(balls[1].t, ads[0].t, 0.05) << "the replay takes its ball at once, in the reloaded scene";
  EXPECT_EQ(Lines(trace, "event", "velmo_game_start").size(), 2u);
  EXPECT_EQ(Lines(trace, "screen", Shown("GameStartMenu")).size(), 3u) << "launch, the reload, home";
}

TEST(MenuScenario, TheSkipButtonComesAfterTwoSeconds) {
  ScenarioFolder folder("menus-skip");
  // A tap on a hidden control fails the script, and the process then exits with status 1. At 1.8 s
  // the button must still be hidden, at 2.1 s it must be there, which pins its delay to within 0.3
  // s.
  VelmoResult early = Play(folder, std::string(kToTheContinue) + "wait 1.8\ntap btnSkip\n");
  EXPECT_EQ(early.status, 1);
  EXPECT_NE(early.err.find("control \"btnSkip\" is hidden"), std::string::npos) << early.err;

  // Game over has to follow within 0.2 s of the tap, about 2.3 s into the offer. That is well
  // before the offer's own 5 s run out, so it can only come from the button.
  VelmoResult later = Play(folder, std::string(kToTheContinue) +
                                       "wait 2.1\ntap btnSkip\nwait-until screen=GameOverMenu 0.2\nquit\n");
  EXPECT_EQ(later.status, 0) << later.err;
}

TEST(MenuScenario, AContinueByVideoRespawnsOnceAndTheNextEndSkipsTheOffer) {
  ScenarioFolder folder("menus-continue");
  // After the respawn the script waits straight for the game-over screen. The second run may take
  // its time to end, hence the 300 s, and the single AskingContinueMenu record below proves that
  // no second offer came between.
  VelmoResult r = Play(folder, std::string(kToTheContinue) +
                                   "wait 0.3\n"
                                   "tap btnWatchVideo\n"
                                   "wait-until state=Playing 5\n"
                                   "wait-until screen=GameOverMenu 300\n"
                                   "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string trace = folder.Read("trace.jsonl");
  EXPECT_EQ(Lines(trace, "run").size(), 2u) << "a continued run ends twice";
  EXPECT_EQ(Lines(trace, "screen", Shown("AskingContinueMenu")).size(), 1u);
  EXPECT_EQ(Lines(trace, "event", "velmo_video_reward").size(), 1u);
  EXPECT_EQ(Lines(trace, "screen", Shown("timeRespawnTxt")).size(), 1u);
}

// Play tapped in the very first frame, and an advert closed before its end:
// the run still rolls, and the closed video pays nothing.
TEST(MenuScenario, PlayInTheFirstFrameRollsAndAVideoClosedEarlyPaysNothing) {
  ScenarioFolder folder("menus-closed-video");
  // The first line taps without waiting for the start menu, which is why this script does not
  // begin with kToTheContinue.
  VelmoResult r = Play(folder,
                       "tap btnPlay\n"
                       "wait-until screen=AskingContinueMenu 300\n"
                       "wait 0.3\n"
                       "tap btnWatchVideo\n"
                       "wait-until screen=AdOverlay 5\n"
                       "tap AdOverlay/btnCloseAd\n"
                       "wait-until screen=GameOverMenu 10\n"
                       "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string trace = folder.Read("trace.jsonl");
  EXPECT_EQ(Lines(trace, "run").size(), 1u) << "no respawn after a closed video";
  EXPECT_EQ(Lines(trace, "event", "velmo_video_reward").size(), 0u);
  // A rewarded video would return the game to Playing and leave a second record here.
  EXPECT_EQ(Lines(trace, "state", "Playing").size(), 1u);
}

TEST(MenuScenario, WhenTheBallsRunOutPlayWaitsForAVideoThatAddsTwenty) {
  ScenarioFolder folder("menus-balls");
  std::string script = "wait-until screen=GameStartMenu 5\nwait 0.3\ntap btnPlay\n";
  // Fourteen restarts from the pause screen use up the fifteen balls; the fifteenth goes home.
  for (int i = 0; i < 15; ++i) script += "wait 0.3\nkey back\nwait-until screen=PauseMenu 1\ntap btnRestart\n";
  // The video is not closed by a tap; the wait of 3.5 s lets it play to its end, so that the
  // reward is paid before Play is tapped.
  script +=
      "wait-until screen=GameStartMenu 2\n"
      "wait 0.3\n"
      "tap GameStartMenu/btnGainBall\n"
      "wait-until screen=AdOverlay 2\n"
      "wait 3.5\n"
      "tap GameStartMenu/btnPlay\n"
      "wait-until state=Playing 1\n"
      "quit\n";
  VelmoResult r = Play(folder, script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto balls = Lines(folder.Read("trace.jsonl"), "prefs", "\"key\":\"BallCount\"");
  // One write per ball taken gives indices 0 to 14, with values 14 down to 0. The video's reward
  // is index 15 and the Play after it index 16, 17 writes in all.
  ASSERT_EQ(balls.size(), 17u);
  EXPECT_NE(balls[14].text.find("\"value\":0"), std::string::npos);
  EXPECT_NE(balls[15].text.find("\"value\":20"), std::string::npos);
  EXPECT_NE(balls[16].text.find("\"value\":19"), std::string::npos);

  // Runs on the same prefs.db, so the count comes from the store and not from a new install's
  // fifteen. The script ends after the tap, and status 0 means the tap was accepted.
  VelmoResult refused = Play(folder, "wait-until screen=GameStartMenu 5\ntap GameStartMenu/btnPlay\n");
  EXPECT_EQ(refused.status, 0) << "19 balls left in the store: Play works in the next process";
}

TEST(MenuScenario, ANonOrganicInstallGetsTheTopBarWithTheWallet) {
  ScenarioFolder folder("menus-wallet");
  VelmoResult r = Play(folder,
                       "wait-until screen=top 2\n"
                       "tap btnPaypal\n"
                       "wait-until screen=paypal 1\n"
                       "tap btnClosePaypal\n"
                       "wait 0.1\n"
                       "quit\n",
                       {"--attribution", "non-organic"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string trace = folder.Read("trace.jsonl");
  // The bar top1 comes up first and the script waits for top to follow. A count of one shows that
  // top1 does not come back once the attribution is known.
  EXPECT_EQ(Lines(trace, "screen", Shown("top1")).size(), 1u) << "organic until the host answers";
  EXPECT_EQ(Lines(trace, "event", "velmo_luck_wallet").size(), 1u);
  EXPECT_EQ(Lines(trace, "screen", "\"name\":\"paypal\",\"shown\":false").size(), 1u);
  EXPECT_EQ(Lines(trace, "prefs", "\"key\":\"ClickedCash\"").size(), 1u);
}

TEST(MenuScenario, SettingsLiveInTheStoreFileAcrossARestart) {
  ScenarioFolder folder("menus-settings");
  const std::string openSettings =
      "wait-until screen=GameStartMenu 5\nwait 0.3\ntap GameStartMenu/btnSetting\nwait-until screen=GameSettingMenu 1\n";
  // Both switches start on, so one tap each turns music and vibration off and stores that.
  VelmoResult first = Play(folder, openSettings + "tap togMusic\nwait 0.1\ntap togVibration\nwait 0.1\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  VelmoResult second = Play(folder, openSettings + "tap togMusic\nwait 0.1\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  // This is the second process's trace, so the first one's write is not counted. Had the setting
  // been lost, the switch would have started on and this tap would have stored 0.
  const auto music = Lines(folder.Read("trace.jsonl"), "prefs", "\"key\":\"isMusicOpen\"");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_NE(music[0].text.find("\"value\":1"), std::string::npos)
      << "the switch read back off, so tapping it turns the music on again";
}

}  // namespace
}  // namespace velmo::scenario

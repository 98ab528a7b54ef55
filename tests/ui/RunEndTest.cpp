// The end of a run: the continue offer, its countdown and video, and what follows.

#include "MenuSceneFixture.h"
#include "core/PlayerData.h"
#include "platform/widgets/Graphics.h"
#include "ui/AskingContinueMenu.h"
#include "ui/GameOverMenu.h"
#include "ui/GameStartMenu.h"

namespace velmo::test {
namespace {

// Plays whole runs through the fixture: StartRun launches and taps play, EndRun ends the run at a
// distance, and RunFor moves the clock on to the moment to check. The results are read from the
// screens, the stored player data and the logged events and host calls.
class RunEndTest : public MenuSceneFixture {
 protected:
  // Has to return void, because ASSERT_EQ leaves the function with a bare return.
  void StartRun() {
    Launch(options);
    RunFor(0.5);
    Tap("GameStartMenu/btnPlay");
    ASSERT_EQ(gm().state(), GameManager::State::Playing);
  }
  // The label is a path below the screen's object and must name an object with a Label, since the
  // pointers are followed unchecked.
  std::string Text(std::string_view screen, std::string_view label) {
    return engine().scene().Find(screen)->FindChild(label)->GetComponent<platform::Label>()->text;
  }
  // StartRun hands these to Launch, so a test that needs a longer video sets it before calling
  // StartRun.
  host::DesktopHostOptions options;
};

TEST_F(RunEndTest, FirstEndOffersTheContinueWhichShowsSkipAtTwoSecondsAndRunsOutAtFive) {
  StartRun();
  EndRun(412);
  ASSERT_TRUE(Shown("AskingContinueMenu"));
  EXPECT_FALSE(Shown("GamingMenu"));
  // Set as soon as the offer shows, not when it is taken.
  EXPECT_TRUE(gm().isUseRespawn);
  // The record is stored before the player has answered the offer.
  EXPECT_EQ(PlayerData::BestDistance(), 412);
  auto& ask = ScreenComponent<AskingContinueMenu>("AskingContinueMenu");
  EXPECT_FALSE(ask.cashObj->activeSelf()) << "no cash won: no cash row";
  EXPECT_TRUE(ask.btnWatchVideo->object().activeSelf()) << "organic install: the first video button";
  EXPECT_FALSE(ask.btnWatchVideo1->object().activeSelf());
  EXPECT_EQ(ask.curDistanceTxt->text, "412");
  EXPECT_EQ(ask.bestDistanceTxt->text, "412");

  // The waits add up to 1.9 s, 2.05 s, 4.85 s and 5.05 s, one on each side of the 2 s and 5 s
  // marks.
  RunFor(1.9);
  EXPECT_NE(WhyNotTappable("btnSkip"), "") << "no skip in the first 2 s";
  // An even drain over 5 s leaves 3.1 / 5 = 0.62 here, so the bound has some slack.
  EXPECT_GT(ask.timerImg->fillAmount, 0.55f);
  RunFor(0.15);
  EXPECT_EQ(WhyNotTappable("btnSkip"), "");
  RunFor(2.8);
  EXPECT_TRUE(Shown("AskingContinueMenu")) << "still counting just before 5 s";
  RunFor(0.2);
  EXPECT_TRUE(Shown("GameOverMenu"));
  EXPECT_FALSE(Shown("AskingContinueMenu"));
  EXPECT_FLOAT_EQ(ask.timerImg->fillAmount, 0);
  EXPECT_EQ(Count("event", "velmo_game_end"), 1);
  EXPECT_EQ(Text("GameOverMenu", "panel/bestDistanceTxtRow/bestDistanceTxt"), "412");
}

TEST_F(RunEndTest, AWatchedVideoContinuesOnceAndTheNextEndGoesStraightToGameOver) {
  StartRun();
  EndRun(100);
  Tap("btnWatchVideo");
  RunFor(3.6);  // the desktop host loads for 0.5 s and plays for 3 s
  ASSERT_EQ(gm().state(), GameManager::State::Playing);
  EXPECT_TRUE(Shown("GamingMenu"));
  EXPECT_TRUE(Shown("timeRespawnTxt"));
  EXPECT_EQ(Count("event", "velmo_video_reward"), 1);
  // The video pays after about 3.5 s, so the first reading falls about 0.1 s into the respawn
  // count. Readings a second apart then meet 3, 2 and 1, and after the last wait the text is gone.
  std::vector<std::string> counted;
  for (int i = 0; i < 3; ++i) {
    counted.push_back(menus().timeRespawnTxt->text);
    RunFor(1);
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_FALSE(Shown("timeRespawnTxt"));

  EndRun(250);
  EXPECT_FALSE(Shown("AskingContinueMenu")) << "the continue is offered once per run";
  EXPECT_TRUE(Shown("GameOverMenu"));
  // Two ends but one event: a run that was continued is reported as ended once.
  EXPECT_EQ(Count("event", "velmo_game_end"), 1);
  // Matching "shown":true counts the openings of the offer and leaves out its closing.
  EXPECT_EQ(Count("screen", "\"name\":\"AskingContinueMenu\",\"shown\":true"), 1);
}

// The countdown waits for the video, but not for good: a host that does not
// answer within 60 s lets it run on, and a reward after the offer ended pays nothing.
TEST_F(RunEndTest, AVideoThatEndsAfterTheCountdownRanOutContinuesNothing) {
  // Counted from the tap: the host's 60 s are up first, then the 5 s countdown runs out at about
  // 65 s. The waits reach 59.5 s, 65.2 s and 71.2 s, while the reward is due at 0.5 + 70 = 70.5 s.
  options.videoSeconds = 70;
  StartRun();
  EndRun(80);
  Tap("btnWatchVideo");
  RunFor(59.5);
  ASSERT_TRUE(Shown("AskingContinueMenu")) << "held while the video plays";
  RunFor(5.7);
  ASSERT_TRUE(Shown("GameOverMenu"));
  RunFor(6);  // the reward arrives now
  EXPECT_EQ(gm().state(), GameManager::State::GameOver);
  EXPECT_TRUE(Shown("GameOverMenu"));
  EXPECT_FALSE(Shown("GamingMenu"));
  EXPECT_EQ(Count("event", "velmo_video_reward"), 0);
  EXPECT_EQ(Count("event", "velmo_game_end"), 1);
}

// A rewarded video lasts far longer than the countdown: the offer stands still
// behind it until it completes or the game closes it, then counts on.
struct VideoHoldCase {
  const char* name;
  double closeAfter;      // seconds after the tap; < 0: never closed
  const char* closeWith;  // the control tapped, or null for the back key
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of VideoHoldCase;
// failures then print the case's name and not its raw bytes.
void PrintTo(const VideoHoldCase& c, std::ostream* out) { *out << c.name; }

// Takes StartRun and the options from RunEndTest; the tests written for RunEndTest are not
// repeated for these cases.
class VideoHoldTest : public RunEndTest, public ::testing::WithParamInterface<VideoHoldCase> {};

TEST_P(VideoHoldTest, TheContinueWaitsForTheVideoAndCountsOnOnceItIsClosed) {
  const VideoHoldCase& c = GetParam();
  options.videoSeconds = 30;
  StartRun();
  EndRun(120);
  Tap("btnWatchVideo");
  // Loading and playing end at 0.5 + 30 = 30.5 s, so 31 s covers the reward. The run is on again
  // then, and the checks for a closed video do not apply.
  if (c.closeAfter < 0) {
    RunFor(31);
    EXPECT_EQ(gm().state(), GameManager::State::Playing) << "the 30 s video paid the continue";
    EXPECT_EQ(Count("event", "velmo_video_reward"), 1);
    return;
  }
  RunFor(c.closeAfter);
  if (c.closeWith) {
    Tap(c.closeWith);
  } else {
    // This case closes 0.2 s after the tap, within the 0.5 s of loading, so the loading overlay is
    // what the back key meets.
    ASSERT_TRUE(menus().videoLoading->activeSelf());
    input->QueueBackKey();
    RunFrames(1);
  }
  // The video was tapped right after the offer opened, so nearly the full 5 s remain: still
  // counting at 4.5 s after the close, over at 5.2 s.
  RunFor(4.5);
  EXPECT_TRUE(Shown("AskingContinueMenu")) << "the countdown stood still behind the video";
  RunFor(0.7);
  EXPECT_TRUE(Shown("GameOverMenu")) << "and ran out once the video was closed";
  // Runs past the moment the video would have ended, so a reward that still came from a closed
  // video would be caught.
  RunFor(30);
  EXPECT_EQ(gm().state(), GameManager::State::GameOver);
  EXPECT_EQ(Count("event", "velmo_video_reward"), 0);
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Videos, VideoHoldTest,
                         ::testing::Values(VideoHoldCase{"Completed", -1, nullptr},
                                           VideoHoldCase{"ClosedByTheAdvertsButton", 3, "AdOverlay/btnCloseAd"},
                                           VideoHoldCase{"ClosedByTheBackKeyWhileLoading", 0.2, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunEndTest, PlayAgainAsksForOneInterstitialAndStartsTheNextRunAtOnceWhileHomeDoesNot) {
  StartRun();
  // Read once the first run is under way, so the difference checked below is the one ball the
  // second run costs.
  const int32_t balls = PlayerData::BallCount();
  EndRun(60);
  RunFor(2.1);
  Tap("btnSkip");
  ASSERT_TRUE(Shown("GameOverMenu"));
  const uint64_t loads = engine().sceneLoads();
  Tap("GameOverMenu/btnPlay");
  EXPECT_EQ(Count("host", "\"method\":\"showInterstitial\",\"args\":[1]"), 1);
  EXPECT_EQ(engine().sceneLoads(), loads + 1);
  EXPECT_EQ(gm().state(), GameManager::State::Playing) << "the reloaded scene starts the run during its start-up";
  EXPECT_TRUE(Shown("GamingMenu"));
  EXPECT_FALSE(Shown("GameStartMenu"));
  EXPECT_EQ(PlayerData::BallCount(), balls - 1);

  // The reloaded scene began a new run, so the continue is offered again and has to be skipped
  // again.
  EndRun(70);
  RunFor(2.1);
  Tap("btnSkip");
  Tap("GameOverMenu/btnHome");
  EXPECT_EQ(gm().state(), GameManager::State::Menu);
  EXPECT_TRUE(Shown("GameStartMenu"));
  // The count covers the whole test; the one call is from playing again.
  EXPECT_EQ(Count("host", "showInterstitial"), 1) << "home shows no advert";
}

TEST_F(RunEndTest, WithNoBallsLeftPlayIsNotOfferedUntilAVideoAddsTwenty) {
  Launch();
  PlayerData::BallCount(0);
  // Loads the scene anew so that the start screen is set up with the zero just stored.
  engine().LoadScene(0);
  RunFrames(2);
  EXPECT_NE(WhyNotTappable("GameStartMenu/btnPlay").find("disabled"), std::string::npos);
  EXPECT_FALSE(ScreenComponent<GameStartMenu>("GameStartMenu").topToRun->activeSelf());
  Tap("GameStartMenu/btnGainBall");
  RunFor(3.6);
  EXPECT_EQ(PlayerData::BallCount(), 20);
  EXPECT_EQ(WhyNotTappable("GameStartMenu/btnPlay"), "");
  EXPECT_NE(WhyNotTappable("GameStartMenu/btnGainBall"), "");
  Tap("GameStartMenu/btnPlay");
  EXPECT_EQ(PlayerData::BallCount(), 19);

  // Takes away the 19 balls left in the middle of the run, so the game-over screen opens with
  // none.
  PlayerData::BallCount(0);
  EndRun(10);
  RunFor(2.1);
  Tap("btnSkip");
  auto& over = ScreenComponent<GameOverMenu>("GameOverMenu");
  // The play button is hidden here, whereas the start screen keeps it and disables it.
  EXPECT_FALSE(over.btnPlay->object().activeSelf());
  EXPECT_EQ(over.ballCountTxt->text, "0");
  Tap("GameOverMenu/btnGainBall");
  RunFor(3.6);
  EXPECT_EQ(PlayerData::BallCount(), 20);
  EXPECT_EQ(over.ballCountTxt->text, "20");
  EXPECT_TRUE(over.btnPlay->object().activeSelf());
  EXPECT_FALSE(over.btnGainBall->object().activeSelf());
  EXPECT_FALSE(over.btnGainBall1->object().activeSelf());
}

}  // namespace
}  // namespace velmo::test

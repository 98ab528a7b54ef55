// The bridge's outgoing calls, its callbacks and the reward rules, on the
// desktop host: deterministic, in game time.

#include <gtest/gtest.h>

#include <functional>

#include "host/HostSceneFixture.h"
#include "core/GameStateData.h"
#include "desktop/DesktopHost.h"
#include "host/AdMgr.h"
#include "support/ProjectVersion.h"

namespace velmo::test {
namespace {

// Steps the bridge against an in-process desktop host one frame at a time, so delays are measured
// on the engine's clock. A case installs the host, then loads the scene, whose bridge already
// calls the host during set-up. Outgoing calls go through the static functions and can be read
// back from the activity; answers and callbacks return as host messages and end in GameStateData,
// the overlay or the stored reward. Cases that loop over several hosts begin each pass with Start
// and a new HostMessages, since both the engine and the stored answers would otherwise carry over.
class CrossAndroidMgrTest : public HostSceneFixture {
 protected:
  void Install(host::DesktopHostOptions options = {}) {
    // The host is given the queue `messages` points to now, so a case that restarts the engine
    // must replace that pointer before calling this.
    activity = host::InstallDesktopHost(engine(), *messages, std::move(options));
  }
  std::shared_ptr<host::DesktopActivity> activity;
};

TEST_F(CrossAndroidMgrTest, EachCallIsRecordedWhenPostedAndReachesTheHostAtTheNextFrameInOrder) {
  Install();
  LoadScene();
  engine().RunFrame();
  // Reading the calls also empties the list. Without this the getVersionInfo() of the scene's
  // set-up would stand ahead of the calls compared below, and its record is cleared for the same
  // reason.
  activity->TakeCalls();
  records.clear();
  struct Case {
    std::function<void()> call;
    const char* hostCall;
    const char* record;
  };
  const std::vector<Case> cases = {
      {[] { CrossAndroidMgr::ShowInterstitialNext(); }, "showInterstitial(1)",
       R"("method":"showInterstitial","args":[1])"},
      {[] { CrossAndroidMgr::ShowInterstitialNext(); }, "showInterstitial(1)",
       R"("method":"showInterstitial","args":[1])"},
      {[] { CrossAndroidMgr::ShowInterstitialAfterReward(); }, "showInterstitial(3)",
       R"("method":"showInterstitial","args":[3])"},
      {[] { CrossAndroidMgr::CrossLevel(2, 5); }, "crossLevel(2,5)", R"("method":"crossLevel","args":[2,5])"},
      {[] { CrossAndroidMgr::UseHint(); }, "useHint()", R"("method":"useHint","args":[])"},
      {[] { CrossAndroidMgr::ShowBanner(); }, "showBanner()", R"("method":"showBanner","args":[])"},
      {[] { CrossAndroidMgr::HideBanner(); }, "hideBanner()", R"("method":"hideBanner","args":[])"},
      {[] { CrossAndroidMgr::ReqHideLoadingRewardVideoWindow(); }, "hideLoadingRewardVideoWindow()",
       R"("method":"hideLoadingRewardVideoWindow","args":[])"},
      {[] { CrossAndroidMgr::Instance()->GetAndroidID(); }, "getAndroidID()", R"("method":"getAndroidID","args":[])"},
  };
  std::vector<std::string> wantCalls, wantRecords;
  // The expected lists grow in the same pass that makes the calls, so order and repeats both
  // count: two ShowInterstitialNext calls must give two entries, not one merged call.
  for (const Case& c : cases) {
    c.call();
    wantCalls.push_back(c.hostCall);
    wantRecords.push_back(std::string("host ") + c.record);
  }
  EXPECT_EQ(records, wantRecords);
  // Must be read before the next frame runs: the records exist already while the calls are still
  // queued.
  EXPECT_TRUE(activity->TakeCalls().empty());
  engine().RunFrame();
  EXPECT_EQ(activity->TakeCalls(), wantCalls);
  // The answer to getAndroidID() is stored within the same frame that delivered the call.
  EXPECT_EQ(GameStateData::AndroidID(), "desktop");
}

TEST_F(CrossAndroidMgrTest, TheVersionAnswerIsSplitAtUnderscores) {
  struct Case {
    const char* answer;
    const char* name;
    const char* code;  // the default "2" when the answer has none
  };
  // The first two pieces count: "1.2.0_34_x" gives "1.2.0" and "34" and drops the "x". An empty
  // piece is still an answer, so "1.2.0__34" stores an empty code, while a text with no underscore
  // leaves the code as it was.
  const Case cases[] = {
      {"1.2.0_34", "1.2.0", "34"}, {"1.2.0", "1.2.0", "2"}, {"1.2.0_34_x", "1.2.0", "34"},
      {"_", "", ""},               {"", "", "2"},           {"1.2.0__34", "1.2.0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Every row needs a fresh start, or the version stored by the row before would still be there
    // when the default is checked.
    Start({});
    messages = &engine().AddService(std::make_unique<platform::HostMessages>(engine()));
    host::DesktopHostOptions options;
    options.versionInfo = c.answer;
    Install(options);
    EXPECT_EQ(GameStateData::VersionName(), "0.5") << "the default until the host answers";
    LoadScene();  // asked at set-up, before the frame's host messages, which bring the answer
    EXPECT_EQ(activity->TakeCalls(), std::vector<std::string>{"getVersionInfo()"});
    EXPECT_EQ(GameStateData::VersionName(), c.name);
    EXPECT_EQ(GameStateData::VersionCode(), c.code);
  }
}

TEST_F(CrossAndroidMgrTest, TheDesktopHostAnswersWithTheProjectsVersion) {
  Install();
  LoadScene();
  EXPECT_EQ(GameStateData::VersionName(), DeclaredVersion().name);
  EXPECT_EQ(GameStateData::VersionCode(), DeclaredVersion().code);
}

TEST_F(CrossAndroidMgrTest, TheVersionIsAskedOncePerProcessAcrossSceneReloads) {
  Install();
  LoadScene();
  for (int reload = 0; reload < 2; ++reload) {
    engine().LoadScene(0);
    engine().RunFrame();
  }
  // One frame more, so that a request made by the last reload's bridge would have reached the host
  // before the calls are read.
  engine().RunFrame();
  // The list was not taken in between, so it covers all three loads of the scene; the single entry
  // is the request of the first.
  EXPECT_EQ(activity->TakeCalls(), std::vector<std::string>{"getVersionInfo()"});
  std::vector<CrossAndroidMgr*> bridges;
  engine().scene().FindObjectsOfType(bridges);
  // Each load creates another bridge object, and exactly one may be left at the end.
  EXPECT_EQ(bridges.size(), 1u);
}

TEST_F(CrossAndroidMgrTest, WithoutAHostEveryCallIsSkippedAndTheGameGoesOn) {
  // No bridge at all (no host to speak of: nothing to say), then a bridge
  // whose activity cannot be reached, which is said once.
  enum class Bridge { None, NoClass, NoActivity };
  const struct {
    Bridge bridge;
    const char* warning;
  } cases[] = {{Bridge::None, nullptr},
               {Bridge::NoClass, "there is no class sdks.SdkActivity"},
               {Bridge::NoActivity, "sdks.SdkActivity.currentActivity is missing or null"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.bridge));
    Start({});
    // Has to come before LoadScene: the set-up already tries to reach the host, and the one
    // warning may be given there.
    CollectWarnings();
    messages = &engine().AddService(std::make_unique<platform::HostMessages>(engine()));
    if (c.bridge != Bridge::None) {
      auto bridge = std::make_unique<platform::InProcessBridge>();
      // With the class known but no activity set in it, the lookup gets one step further than in
      // NoClass and fails at the field, hence the different warning.
      if (c.bridge == Bridge::NoActivity) bridge->RegisterClass("sdks.SdkActivity");
      engine().AddService<platform::JavaBridge>(std::move(bridge));
    }
    LoadScene();
    records.clear();
    CrossAndroidMgr::ShowInterstitialNext();
    CrossAndroidMgr::TraceEvent("velmo_game_start", "");
    AdMgr::ShowVideoAdv(RewardAction(screen(), &RewardScreen::Continue));
    EXPECT_FALSE(CrossAndroidMgr::CanShowBanner());
    // AdMgr::ShowBanner returns true even here, where CanShowBanner says no, so its result does
    // not tell whether a banner was shown.
    EXPECT_TRUE(AdMgr::ShowBanner());
    for (int i = 0; i < 60; ++i) engine().RunFrame();
    EXPECT_FALSE(CrossAndroidMgr::CanInvoke());
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(GameStateData::VersionName(), "0.5");
    EXPECT_EQ(screen().continued, 0);
    if (!c.warning) {
      EXPECT_TRUE(warnings.empty());
    } else {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find("unreachable"), std::string::npos) << warnings[0];
    }
  }
}

TEST_F(CrossAndroidMgrTest, ARewardedVideoShowsTheOverlayAndPaysOneRewardOnce) {
  host::DesktopHostOptions options;
  options.videoSeconds = 1;
  Install(options);
  LoadScene();
  AdMgr::ShowVideoAdv(RewardAction(screen(), &RewardScreen::GainBallCallback));
  AdMgr::ShowVideoAdv(RewardAction(screen(), &RewardScreen::Continue));
  // 0.5 s loading and 1 s playing, in game time.
  for (int i = 0; i < 100 && screen().continued == 0; ++i) engine().RunFrame();
  EXPECT_EQ(screen().continued, 1);
  EXPECT_EQ(screen().gainedBalls, 0) << "the second request replaced the first reward";
  // Two requests were made, yet the overlay is shown and hidden once, as for a single video.
  EXPECT_EQ(overlay, (std::vector<std::string>{"ShowVideoLoading", "HideVideoLoading"}));
  EXPECT_NEAR(engine().clock().time(), 1.5, 0.1);
  HostSends("WatchRewardVideoComplete", "0");
  EXPECT_EQ(screen().continued, 1) << "a repeated completion pays nothing";
}

TEST_F(CrossAndroidMgrTest, AVideoClosedBeforeItEndsPaysNothing) {
  Install();
  LoadScene();
  AdMgr::ShowVideoAdv(RewardAction(screen(), &RewardScreen::Continue));
  // About a second of game time, which is past the half second of loading, so the close comes
  // while the video is playing.
  for (int i = 0; i < 60; ++i) engine().RunFrame();
  AdMgr::CloseVideoAdv();
  // Runs on long after the close, so that a completion still scheduled would be delivered and
  // counted.
  for (int i = 0; i < 400; ++i) engine().RunFrame();
  EXPECT_EQ(screen().continued, 0);
  EXPECT_FALSE(activity->videoInProgress());
}

TEST_F(CrossAndroidMgrTest, ARewardWhoseScreenIsGoneIsDroppedNotCalled) {
  Install();
  LoadScene();
  AdMgr::ShowVideoAdv(RewardAction(screen(), &RewardScreen::Continue));
  engine().scene().Destroy(*engine().scene().Find("GameStartMenu"));
  // The destroyed object goes away at the end of this frame, so the completion has to be sent
  // after it. From here on screen() must not be used, as it dereferences the object it finds by
  // name.
  engine().RunFrame();
  HostSends("WatchRewardVideoComplete", "0");
  // The stored action is cleared although nothing was called; otherwise it would go on referring
  // to a component that no longer exists.
  EXPECT_FALSE(CrossAndroidMgr::VideoAction);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(CrossAndroidMgrTest, OverlayCallbacksNeedALiveMenuManager) {
  Install();
  LoadScene(false);
  HostSends("ShowLoadingRewardVideoWindow", "0");
  HostSends("HideLoadingRewardVideoWindow", "0");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(CrossAndroidMgrTest, TheAttributionStatusIsStoredOnlyForADecimalInteger) {
  Install();
  LoadScene();
  int announced = 0;
  GameStateData::OnAFStatusChanged.Add([&] { ++announced; });
  struct Case {
    const char* text;
    int stored;
    int announcements;  // in total so far
  };
  // Surrounding blanks and a single sign are accepted, so " 0\t" stores 0 and "+1" stores 1.
  // Announcements count changes, not messages: the second "1" leaves the total at 1. A number too
  // large for an int is refused like any other bad text, and the 7 before it stays.
  const Case cases[] = {
      {"1", 1, 1},       {"1", 1, 1},    {" 0\t", 0, 2},        {"+1", 1, 3},    {"-1", -1, 4},
      {"7", 7, 5},       {"abc", 7, 5},  {"", 7, 5},            {"1.0", 7, 5},   {"+-1", 7, 5},
      {"99999999999", 7, 5}, {"1 2", 7, 5}, {"0x1", 7, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    warnings.clear();
    HostSends("OnAppsFlyerReturnStatus", c.text);
    EXPECT_EQ(static_cast<int>(GameStateData::AfStatus()), c.stored);
    EXPECT_EQ(announced, c.announcements);
    // The refused texts all come after "7", so a stored 7 from any other text means the old value
    // was kept. A new row has to respect that order.
    bool refused = c.stored == 7 && std::string(c.text) != "7";
    EXPECT_EQ(warnings.size(), refused ? 1u : 0u);
  }
}

TEST_F(CrossAndroidMgrTest, TheDesktopHostReportsTheAttributionHalfASecondAfterStart) {
  struct Case {
    host::Attribution attribution;
    AFStatus status;
  };
  const Case cases[] = {{host::Attribution::Organic, AFStatus::Organic},
                        {host::Attribution::NonOrganic, AFStatus::NonOrganic},
                        {host::Attribution::Error, AFStatus::Error}};
  for (const Case& c : cases) {
    Start({});
    messages = &engine().AddService(std::make_unique<platform::HostMessages>(engine()));
    host::DesktopHostOptions options;
    options.attribution = c.attribution;
    Install(options);
    LoadScene();
    // A marker that tells "no report yet" from a report; without it, a row expecting the status
    // already stored would pass with no report at all.
    GameStateData::AfStatus(static_cast<AFStatus>(5));
    while (engine().clock().time() < 0.49) engine().RunFrame();
    EXPECT_EQ(static_cast<int>(GameStateData::AfStatus()), 5);
    // Carries the clock past the half second and leaves room for the posted message to be
    // delivered.
    for (int i = 0; i < 3; ++i) engine().RunFrame();
    EXPECT_EQ(GameStateData::AfStatus(), c.status);
  }
}

}  // namespace
}  // namespace velmo::test

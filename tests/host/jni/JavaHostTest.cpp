// The game's bridge against the real JVM and the Java host activity: calls go
// to the activity's UI thread, callbacks come back through GameBridge.send.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "host/HostSceneFixture.h"
#include "core/GameStateData.h"
#include "host/AdMgr.h"
#include "platform/backends/jni/JavaHost.h"
#include "support/ProjectVersion.h"

namespace velmo::test {
namespace {

// Makes the bridge's calls through a real JVM, where the activity works on a thread of its own and
// answers in its own time. Frames are therefore run until a condition holds or a wall-clock
// deadline passes, not by a fixed count. The activity notes each call in a journal with the thread
// it ran on, and reading the journal empties it. Since posted work keeps its order, a case can
// post a final call such as useHint() and, once that is seen, rely on the earlier ones having run.
class JavaHostTest : public HostSceneFixture {
 protected:
  void SetUp() override {
    HostSceneFixture::SetUp();
    // The process's one JVM starts with these whichever case runs first.
    platform::JavaHostOptions options;
    options.attribution = "non-organic";
    // Short, so that the reward arrives well within the ten seconds RunFramesUntil allows.
    options.videoSeconds = 0.2;
    bridge = &platform::InstallJavaHost(engine(), *messages, options);
    LoadScene();
  }

  bool RunFramesUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested first, so one that already holds runs no frame. A timeout returns
    // false for the caller to report, where an endless wait would hang the run.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine().RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // The activity's journal, gathered until it holds a line ending the way `last` says.
  std::vector<std::string> CallsUntil(const std::string& last) {
    std::vector<std::string> calls;
    // The result is dropped on purpose: after a timeout the calls gathered so far are returned,
    // and a caller that compares them shows what is missing.
    RunFramesUntil([&] {
      std::string text = bridge->CallString(CrossAndroidMgr::curActivity, "takeCalls").value_or("");
      for (size_t start = 0; start < text.size();) {
        // With no newline left, find gives npos and min turns it into the end of the text, so an
        // unterminated last line is kept: "a\nb" gives "a", then "b".
        size_t end = std::min(text.find('\n', start), text.size());
        calls.push_back(text.substr(start, end - start));
        start = end + 1;
      }
      // Only the newest line is compared, so `last` must name the final call posted. If another
      // call followed it in the same read, the wait would run to the deadline.
      return !calls.empty() && calls.back() == last;
    });
    return calls;
  }

  platform::JniBridge* bridge = nullptr;
};

TEST_F(JavaHostTest, EachCallArrivesOnTheUiThreadInPostOrderWithItsJavaSignature) {
  // Waits for the call made at set-up and takes it off the journal, so that it cannot turn up in
  // the list compared below.
  CallsUntil("ui getVersionInfo()");
  CrossAndroidMgr::ShowInterstitialNext();
  CrossAndroidMgr::ShowInterstitialNext();
  CrossAndroidMgr::ShowInterstitialAfterReward();
  CrossAndroidMgr::CrossLevel(2, 5);
  CrossAndroidMgr::ShowBanner();
  CrossAndroidMgr::HideBanner();
  CrossAndroidMgr::TraceEvent("velmo_game_end", R"({"distance":"412"})");
  CrossAndroidMgr::Instance()->GetAndroidID();
  CrossAndroidMgr::UseHint();
  EXPECT_EQ(CallsUntil("ui useHint()"), (std::vector<std::string>{
                                             "ui showInterstitial(1)",
                                             "ui showInterstitial(1)",
                                             "ui showInterstitial(3)",
                                             "ui crossLevel(2,5)",
                                             "ui showBanner()",
                                             "ui hideBanner()",
                                             R"(ui LogEvent(velmo_game_end,{"distance":"412"}))",
                                             "ui getAndroidID()",
                                             "ui useHint()",
                                         }));
  // Needs no further wait, because getAndroidID() was posted ahead of the useHint() just seen.
  EXPECT_EQ(GameStateData::AndroidID(), "desktop-java");
  // Asked on the main thread, where the answer is needed.
  EXPECT_FALSE(CrossAndroidMgr::CanShowBanner());
  EXPECT_EQ(CallsUntil("main canShowBannerAd()").size(), 1u);
}

TEST_F(JavaHostTest, CallbacksReachTheNamedMethods) {
  ASSERT_TRUE(RunFramesUntil([] { return GameStateData::AfStatus() == AFStatus::NonOrganic; }));
  AdMgr::ShowVideoAdv(RewardAction(screen(), &RewardScreen::Continue));
  // The reward comes after both overlay messages, so once it is counted the overlay list is
  // complete.
  ASSERT_TRUE(RunFramesUntil([&] { return screen().continued == 1; }));
  EXPECT_EQ(overlay, (std::vector<std::string>{"ShowVideoLoading", "HideVideoLoading"}));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(JavaHostTest, TheVersionAnswerIsSplitAtUnderscores) {
  struct Case {
    const char* answer;
    const char* name;
    const char* code;
  };
  const Case cases[] = {{"1.2.0_34", "1.2.0", "34"}, {"1.2.0", "1.2.0", "2"}, {"1.2.0_34_x", "1.2.0", "34"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The defaults are put back for every row because an answer without an underscore leaves the
    // code alone: after "1.2.0_34", the row "1.2.0" would otherwise find "34" where "2" is
    // expected.
    GameStateData::VersionName("0.5");
    GameStateData::VersionCode("2");
    bridge->SetSystemProperty("velmo.versionInfo", c.answer);
    CrossAndroidMgr::Instance()->GetVersionInfo();
    // Posted work runs in order: once the next call is seen, the answer is stored.
    CrossAndroidMgr::UseHint();
    CallsUntil("ui useHint()");
    EXPECT_EQ(GameStateData::VersionName(), c.name);
    EXPECT_EQ(GameStateData::VersionCode(), c.code);
  }
}

TEST_F(JavaHostTest, WithoutAVersionPropertyTheActivityAnswersWithTheProjectsVersion) {
  // The version was asked at set-up; posted work runs in order, so it is stored once the hint is seen.
  CrossAndroidMgr::UseHint();
  CallsUntil("ui useHint()");
  EXPECT_EQ(GameStateData::VersionName(), DeclaredVersion().name);
  EXPECT_EQ(GameStateData::VersionCode(), DeclaredVersion().code);
}

TEST_F(JavaHostTest, TheVersionHandoffNeverShowsATornText) {
  // Name and code are looked up separately, so a new name beside an old code is accepted; what
  // counts as torn is a text that is none of the whole values.
  const std::set<std::string> names = {"0.5", "1.2.0", "98.76.54321"};
  const std::set<std::string> codes = {"2", "34", "6543210987"};
  std::atomic<bool> stop = false;
  std::thread flipper([&] {
    for (bool odd = false; !stop; odd = !odd)
      bridge->SetSystemProperty("velmo.versionInfo", odd ? "98.76.54321_6543210987" : "1.2.0_34");
  });
  int torn = 0;
  for (int i = 0; i < 3000; ++i) {
    if (i % 3 == 0) CrossAndroidMgr::Instance()->GetVersionInfo();
    // Each text outside its set adds one, so a pass adds 0, 1 or 2.
    torn += !names.count(GameStateData::VersionName()) + !codes.count(GameStateData::VersionCode());
  }
  stop = true;
  // The thread uses the local `stop` by reference and must end before this function does;
  // destroying it unjoined would terminate the process.
  flipper.join();
  CrossAndroidMgr::UseHint();
  // Lets requests still queued finish here, so that no late answer lands in another case.
  CallsUntil("ui useHint()");
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace velmo::test

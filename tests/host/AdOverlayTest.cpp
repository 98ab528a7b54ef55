// The desktop host's advert overlay: shown while a rewarded video plays,
// closable with btnCloseAd, which ends the video without a reward.

#include <gtest/gtest.h>

#include "desktop/DesktopHost.h"
#include "host/AdMgr.h"
#include "host/HostSceneFixture.h"
#include "platform/widgets/Controls.h"

namespace velmo::test {
namespace {

class AdOverlayTest : public HostSceneFixture {
 protected:
  // The host is installed before the scene loads, and the video is requested last. The times in
  // the tests therefore cover a short loading phase, which ends between 0.4 and 0.6, and then 2
  // seconds of playing.
  void SetUp() override {
    HostSceneFixture::SetUp();
    host::DesktopHostOptions options;
    options.videoSeconds = 2;
    activity = host::InstallDesktopHost(engine(), *messages, options);
    LoadScene();
    AdMgr::ShowVideoAdv(RewardAction(screen(), &RewardScreen::Continue));
  }
  bool OverlayShown() { return engine().telemetry().IsScreenShown("AdOverlay"); }
  // Takes an absolute clock time, not a duration, and stops at the first frame that reaches it. A
  // time already passed runs no frame.
  void RunUntil(double time) {
    while (engine().clock().time() < time) engine().RunFrame();
  }
  std::shared_ptr<host::DesktopActivity> activity;
};

TEST_F(AdOverlayTest, ShownWhileTheVideoPlaysOnlyThenThePlayerIsRewarded) {
  RunUntil(0.4);
  EXPECT_FALSE(OverlayShown()) << "still loading";
  RunUntil(0.6);
  EXPECT_TRUE(OverlayShown());
  EXPECT_NE(engine().scene().Find("AdOverlay")->FindChild("btnCloseAd"), nullptr);
  RunUntil(2.4);
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(screen().continued, 0);
  RunUntil(2.6);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(screen().continued, 1);
}

TEST_F(AdOverlayTest, ClosingTheAdvertEndsTheVideoWithoutAReward) {
  RunUntil(1);
  ASSERT_TRUE(OverlayShown());
  engine().scene().Find("AdOverlay")->FindChild("btnCloseAd")->GetComponent<platform::Button>()->onClick.Invoke();
  engine().RunFrame();
  EXPECT_FALSE(OverlayShown());
  // Goes well past 2.6, by which time an uninterrupted video would have paid its reward, so a late
  // reward would be caught.
  RunUntil(4);
  EXPECT_EQ(screen().continued, 0);
  EXPECT_FALSE(activity->videoInProgress());
}

}  // namespace
}  // namespace velmo::test

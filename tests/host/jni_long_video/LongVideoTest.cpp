// The Java host plays a rewarded video as long as it was asked to, as the
// desktop host does, however long that is.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/AdMgr.h"
#include "host/HostSceneFixture.h"
#include "platform/backends/jni/JavaHost.h"

namespace velmo::test {
namespace {

class LongVideoTest : public HostSceneFixture {};

TEST_F(LongVideoTest, AnHourLongVideoIsStillPlayingAfterAFewSeconds) {
  platform::JavaHostOptions options;
  options.videoSeconds = 3600;
  platform::InstallJavaHost(engine(), *messages, options);
  LoadScene();
  AdMgr::ShowVideoAdv(RewardAction(screen(), &RewardScreen::Continue));
  // Past the half second of loading and the 3 s a short video would last.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(4500);
  while (std::chrono::steady_clock::now() < until) {
    engine().RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(overlay, (std::vector<std::string>{"ShowVideoLoading", "HideVideoLoading"})) << "the video is playing";
  EXPECT_EQ(screen().continued, 0) << "and has not ended";
}

}  // namespace
}  // namespace velmo::test

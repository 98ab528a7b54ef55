// A JVM without the host activity class: every host call is skipped, the game
// says so once, and runs on as it would with no host at all.

#include <gtest/gtest.h>

#include <algorithm>

#include "host/HostSceneFixture.h"
#include "core/GameStateData.h"
#include "host/AdMgr.h"
#include "host/AnalysisMgr.h"
#include "platform/backends/jni/JniBridge.h"

namespace velmo::test {
namespace {

class NoActivityTest : public HostSceneFixture {};

TEST_F(NoActivityTest, EveryCallIsSkippedAndTheGamePlaysOn) {
  platform::JniOptions options;
  for (const std::string& entry : platform::DefaultJavaClassPath())
    if (entry.ends_with("velmo-bridge.jar")) options.classPath.push_back(entry);
  auto bridge = std::make_unique<platform::JniBridge>(messages->inbox(), options);
  EXPECT_THROW(bridge->Construct("sdks.SdkActivity"), platform::JavaError);
  engine().AddService<platform::JavaBridge>(std::move(bridge));
  LoadScene();

  AdMgr::ShowVideoAdv(RewardAction(screen(), &RewardScreen::Continue));
  AdMgr::ShowNext();
  AnalysisMgr::GameStart();
  EXPECT_TRUE(AdMgr::ShowBanner());
  HostSends("OnAppsFlyerReturnStatus", "1");
  for (int i = 0; i < 120; ++i) engine().RunFrame();

  EXPECT_FALSE(CrossAndroidMgr::CanInvoke());
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(GameStateData::VersionName(), "0.5");
  EXPECT_EQ(screen().continued, 0);
  // Callbacks still arrive: the bridge object takes them with or without a host.
  EXPECT_EQ(GameStateData::AfStatus(), AFStatus::NonOrganic);
  ASSERT_EQ(warnings.size(), 1u) << "the unreachable host is said once";
  EXPECT_NE(warnings[0].find("the host is unreachable (there is no class sdks.SdkActivity)"), std::string::npos)
      << warnings[0];
}

}  // namespace
}  // namespace velmo::test

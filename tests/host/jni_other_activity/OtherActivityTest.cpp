// --java-classpath: a build of sdks.SdkActivity found first wins, and one
// that keeps only the contract (its own field type, a subset of the host
// methods) works with the game unchanged.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/GameStateData.h"
#include "host/AnalysisMgr.h"
#include "host/HostSceneFixture.h"
#include "platform/backends/jni/JavaHost.h"

namespace velmo::test {
namespace {

class OtherActivityTest : public HostSceneFixture {};

TEST_F(OtherActivityTest, AClassKeepingTheContractWorksUnchanged) {
  platform::JavaHostOptions options;
  options.classPathFirst = VELMO_OTHER_ACTIVITY_JAR;
  platform::JniBridge& bridge = platform::InstallJavaHost(engine(), *messages, options);
  LoadScene();
  // It has no LogEvent: that call fails on its UI thread and the next one still arrives.
  AnalysisMgr::GameStart();
  CrossAndroidMgr::ShowInterstitialNext();

  std::string calls;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (calls.find("showInterstitial") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    calls += bridge.CallString(CrossAndroidMgr::curActivity, "takeCalls").value_or("") + "\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_NE(calls.find("ui getVersionInfo\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("ui showInterstitial 1"), std::string::npos) << calls;
  EXPECT_EQ(GameStateData::VersionName(), "7.7.7");
  EXPECT_EQ(GameStateData::VersionCode(), "77");
}

}  // namespace
}  // namespace velmo::test

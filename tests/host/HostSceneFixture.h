#pragma once
// A game process with a host: the core's process state, an engine and store
// (CoreTestProcess), the host messages, and a scene holding the bridge object
// "CrossAndroidMgr", a screen whose operations count as rewards, and a
// stand-in for the menu manager's video-loading overlay. Every "host" and
// "event" record lands in `records`.

#include <string>
#include <vector>

#include "core/CoreTestProcess.h"
#include "host/CrossAndroidMgr.h"
#include "host/VideoLoadingView.h"
#include "platform/java/HostMessages.h"

namespace velmo::test {

class RewardScreen : public platform::ComponentOf<RewardScreen> {
 public:
  int continued = 0;
  int gainedBalls = 0;
  void Continue() { ++continued; }
  void GainBallCallback() { ++gainedBalls; }
};

class LoadingOverlay : public platform::ComponentOf<LoadingOverlay>, public VideoLoadingView {
 public:
  std::vector<std::string>* seen = nullptr;
  void ShowVideoLoading() override { seen->push_back("ShowVideoLoading"); }
  void HideVideoLoading() override { seen->push_back("HideVideoLoading"); }
};

class HostSceneFixture : public CoreTestProcess {
 protected:
  void SetUp() override {
    CoreTestProcess::SetUp();
    messages = &engine().AddService(std::make_unique<platform::HostMessages>(engine()));
    engine().telemetry().AddListener([this](std::string_view kind, std::string_view members) {
      if (kind == "host" || kind == "event") records.push_back(std::string(kind) + " " + std::string(members));
    });
    CollectWarnings();
  }
  // Warning and error lines of the engine's log go to `warnings`; again for an engine made by Start.
  void CollectWarnings() {
    warnings.clear();
    engine().log().SetConsoleLevel(platform::LogLevel::Error);
    engine().log().AddSink([this](platform::LogLevel level, std::string_view text) {
      if (level >= platform::LogLevel::Warning) warnings.emplace_back(text);
    });
  }

  // Call after the host is installed: the bridge asks for the version at set-up.
  void LoadScene(bool withOverlay = true) {
    engine().RegisterScene(0, [this, withOverlay](platform::Scene& s) {
      s.CreateObject("CrossAndroidMgr").AddComponent<CrossAndroidMgr>();
      s.CreateObject("GameStartMenu").AddComponent<RewardScreen>();
      if (withOverlay) s.CreateObject("menus").AddComponent<LoadingOverlay>().seen = &overlay;
    });
    engine().LoadScene(0);
    engine().RunFrame();
  }

  RewardScreen& screen() { return *engine().scene().Find("GameStartMenu")->GetComponent<RewardScreen>(); }
  // Host messages as the host would send them, delivered at the next frame.
  void HostSends(std::string_view method, std::string_view arg) {
    messages->Post(platform::HostMessages::kGameBridgeObject, method, arg);
    engine().RunFrame();
  }

  platform::HostMessages* messages = nullptr;
  std::vector<std::string> records;
  std::vector<std::string> overlay;
  std::vector<std::string> warnings;
};

}  // namespace velmo::test

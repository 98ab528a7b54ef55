#pragma once
// A game process with the menus: the engine and store (CoreTestProcess), the
// input and the interface's pointer routing, tweens, the address opener
// (recording only), the desktop host, and a scene of the game manager, the
// host bridge and every screen as the game builds them. Runs end through
// GameManager, as the ball would end them. Every trace record lands in `trace`.

#include <memory>
#include <string>
#include <vector>

#include "content/ui/MenuScene.h"
#include "core/CoreTestProcess.h"
#include "core/GameManager.h"
#include "core/GameMaster.h"
#include "desktop/DesktopHost.h"
#include "host/CrossAndroidMgr.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/java/HostMessages.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/ControlLookup.h"
#include "platform/widgets/UiSystem.h"
#include "ui/MenuManager.h"

namespace velmo::test {

class MenuSceneFixture : public CoreTestProcess {
 protected:
  // The services and the scene, loaded and past its first frame.
  void Launch(host::DesktopHostOptions options = {}) {
    platform::Engine& e = engine();
    engine().log().SetConsoleLevel(platform::LogLevel::Error);
    e.telemetry().AddListener([this](std::string_view kind, std::string_view members) {
      trace.push_back(std::string(kind) + " " + std::string(members));
    });
    input = &e.AddService(std::make_unique<platform::Input>());
    e.AddService(std::make_unique<platform::UiSystem>(e));
    e.AddService(std::make_unique<platform::Tweens>(e.clock()));
    e.AddService(std::make_unique<platform::UrlOpener>(platform::UrlOpenerOptions{.launch = false}, e.telemetry(),
                                                       e.log()));
    auto& messages = e.AddService(std::make_unique<platform::HostMessages>(e));
    activity = host::InstallDesktopHost(e, messages, options);
    platform::Object& master = e.scene().CreateTemplate("GameMaster");
    master.AddComponent<GameMaster>();
    masterTemplate = &master;
    e.RegisterScene(0, [this](platform::Scene& s) {
      s.CreateObject("GameManager").AddComponent<GameManager>().gameMaster = masterTemplate;
      s.CreateObject("CrossAndroidMgr").AddComponent<CrossAndroidMgr>();
      content::ui::BuildMenus(s);
    });
    e.LoadScene(0);
    RunFrames(1);
  }

  GameManager& gm() { return *GameManager::Instance(); }
  MenuManager& menus() { return *MenuManager::Instance(); }
  bool Shown(std::string_view screen) { return engine().telemetry().IsScreenShown(screen); }

  void RunFor(double seconds) {
    const double until = engine().clock().time() + seconds - 1e-9;
    while (engine().clock().time() < until) engine().RunFrame();
  }

  // A press and release on the one shown, enabled control of that query, as
  // a finger would; fails the test with the lookup's reason otherwise.
  void Tap(std::string_view query) {
    platform::ControlMatch match = platform::FindControl(engine().scene(), query);
    ASSERT_TRUE(match) << match.error;
    input->QueuePointerDown(match.rect.Center());
    input->QueuePointerUp(match.rect.Center());
    RunFrames(2);
  }
  // Why a control cannot be tapped now; empty when it can.
  std::string WhyNotTappable(std::string_view query) { return platform::FindControl(engine().scene(), query).error; }

  template <class T>
  T& ScreenComponent(std::string_view screen) {
    return *engine().scene().Find(screen)->GetComponent<T>();
  }

  // Ends the run as the ball does (a fall, then GameOver a second later).
  void EndRun(int32_t distance) {
    gm().ballDistance(distance);
    gm().state(GameManager::State::Falling);
    gm().GameOverDelay(1);
    RunFor(1.05);
  }

  // Trace records of a kind ("event", "host", "screen", "open-url") that contain `text`.
  int Count(std::string_view kind, std::string_view text) const {
    int n = 0;
    for (const std::string& r : trace)
      if (r.rfind(std::string(kind) + " ", 0) == 0 && r.find(text) != std::string::npos) ++n;
    return n;
  }

  platform::Input* input = nullptr;
  std::shared_ptr<host::DesktopActivity> activity;
  platform::Ref<platform::Object> masterTemplate;
  std::vector<std::string> trace;
};

}  // namespace velmo::test

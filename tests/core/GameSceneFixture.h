#pragma once
// A tiny game scene: a GameManager (with the master object's template) and
// recording listeners "ball" and "menus", in that order, loaded as build
// index 0 and reloaded by the manager itself.

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestProcess.h"
#include "core/GameManager.h"
#include "core/GameMaster.h"
#include "core/IListener.h"

namespace velmo::test {

// Appends "<name>.<operation>" to a log shared by every listener of the scene.
class RecordingListener : public platform::ComponentOf<RecordingListener>, public IListener {
 public:
  RecordingListener(std::string name, std::vector<std::string>* heard) : name_(std::move(name)), heard_(heard) {}
  void IPlay() override { Hear("IPlay"); }
  void IPause() override { Hear("IPause"); }
  void IUnPause() override { Hear("IUnPause"); }
  void IOnRespawn() override { Hear("IOnRespawn"); }
  void IGameOver() override { Hear("IGameOver"); }
  PhaseOrder phaseOrder() const override { return order; }

  // The operation that throws instead of being heard.
  std::string failOn;
  PhaseOrder order = PhaseOrder::Other;

 private:
  void Hear(const char* op) {
    if (failOn == op) throw std::runtime_error(name_ + " failed in " + op);
    heard_->push_back(name_ + "." + op);
  }
  std::string name_;
  std::vector<std::string>* heard_;
};

class GameSceneFixture : public CoreTestProcess {
 protected:
  void SetUp() override {
    CoreTestProcess::SetUp();
    LoadGameScene();
  }

  // Registers the scene with this process's engine and loads it.
  void LoadGameScene() {
    platform::Scene& scene = engine().scene();
    platform::Object& master = scene.CreateTemplate("GameMaster");
    master.AddComponent<GameMaster>();
    masterTemplate = &master;
    engine().RegisterScene(0, [this](platform::Scene& s) {
      platform::Object& root = s.CreateObject("GameManager");
      root.AddComponent<GameManager>().gameMaster = masterTemplate;
      s.CreateObject("ball").AddComponent<RecordingListener>("ball", &heard);
      s.CreateObject("menus").AddComponent<RecordingListener>("menus", &heard);
      s.CreateObject("decor");  // not a listener
    });
    engine().LoadScene(0);
    engine().RunFrame();
  }

  GameManager& gm() { return *GameManager::Instance(); }
  RecordingListener& listener(const char* name) {
    return *engine().scene().Find(name)->GetComponent<RecordingListener>();
  }
  int masterCount() {
    std::vector<GameMaster*> found;
    engine().scene().FindObjectsOfType(found);
    return static_cast<int>(found.size());
  }

  std::vector<std::string> heard;
  platform::Ref<platform::Object> masterTemplate;
};

}  // namespace velmo::test

#pragma once
// A run with the real ball (its content builder), a gem-effect pool and a
// spawner, in a world without gravity so velocities are what the contacts
// left. Contacts are handed to the ball as the physics world would.

#include <string>

#include "../TrackFixture.h"
#include "ball/BallController.h"
#include "content/ball/BallScene.h"
#include "core/PlayerData.h"
#include "platform/device/Vibration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "track/HandlePollObject.h"
#include "track/HandleSpawnAndSpeed.h"
#include "track/RotationFix.h"

namespace velmo::test {

class BallContactFixture : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    LoadRun();
  }
  // A fresh process with the run under way.
  void Rerun() {
    Restart();
    LoadRun();
  }
  void LoadRun() {
    engine().AddService(std::make_unique<platform::Vibration>(engine().telemetry()));
    physics().gravity({0, 0, 0});
    engine().RegisterScene(0, [this](platform::Scene& s) {
      s.CreateObject("GameManager").AddComponent<GameManager>();
      platform::Object& ballObject = content::BuildBall(s);
      ballObject.transform().position({0, 50, 0});
      platform::Object& hit = s.CreateObject("HitEffect", &ballObject);
      auto& fx = s.CreateTemplate("GemFx");
      auto& pool = s.CreateObject("Pool").AddComponent<HandlePollObject>();
      pool.diamondFX = &fx;
      auto& controller = *ballObject.GetComponent<BallController>();
      controller.hitEffect = &hit.AddComponent<RotationFix>();
      controller.destroyFX = &s.CreateTemplate("Explosion");
      auto& spawner = s.CreateObject("Track").AddComponent<HandleSpawnAndSpeed>();
      spawner.cashMesh = cashMesh;
    });
    engine().LoadScene(0);
    Frames(1);
    gm = GameManager::Instance();
    ball = gm->Ball.get();
    gm->StartGame();
    Frames(1);
  }

  // A trigger or solid box tagged `tag` at `at`.
  platform::Object& Thing(const std::string& tag, platform::Vec3 at, bool trigger = true) {
    platform::Object& o = scene().CreateObject(tag + " thing");
    o.tag(tag);
    o.transform().position(at);
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.isTrigger(trigger);
    return o;
  }
  platform::Object& Gem(platform::Vec3 at) {
    platform::Object& gem = Thing("Dinamond", at);
    gem.AddComponent<platform::MeshRenderer>(gemMesh, platform::MakeMaterial({1, 1, 1}));
    return gem;
  }
  void Enter(platform::Object& o) { ball->OnTriggerEnter(*o.GetComponent<platform::Collider>()); }
  platform::Rigidbody& Body() { return *ball->object().GetComponent<platform::Rigidbody>(); }

  platform::MeshPtr gemMesh = platform::shapes::Sphere(0.3f);
  platform::MeshPtr cashMesh = platform::shapes::Box();
  GameManager* gm = nullptr;
  BallController* ball = nullptr;
};

}  // namespace velmo::test

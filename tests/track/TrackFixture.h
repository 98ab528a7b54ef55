#pragma once
// A fresh game process per case: the core's process state reset, a seeded
// engine with a settings store of the case's own, a physics world, and a
// game manager in the scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "support/TempDir.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PrefsStore.h"

namespace velmo::test {

class TrackFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Start(options);
  }
  void TearDown() override {
    engine_.reset();
  }

  // Options of the process; a case may change them and call Restart().
  platform::EngineOptions options;
  void Restart() {
    engine_.reset();
    Start(options);
  }

  platform::Engine& engine() { return *engine_; }
  platform::Scene& scene() { return engine_->scene(); }
  platform::PhysicsWorld& physics() { return platform::PhysicsWorld::Of(*engine_); }

  GameManager& AddGameManager() {
    platform::Object& o = scene().CreateObject("GameManager");
    auto& gm = o.AddComponent<GameManager>();
    gm.moveXMin = -4;
    gm.moveXMax = 4;
    return gm;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame();
  }
  // Lets `seconds` of game time pass (whole frames of the fixed step).
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / options.fixedDelta + 0.5)); }

  platform::Object& TriggerBox(const std::string& name, platform::Vec3 at, platform::Vec3 size) {
    platform::Object& o = scene().CreateObject(name);
    o.transform().position(at);
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.size(size);
    box.isTrigger(true);
    return o;
  }
  // A kinematic sphere tagged `tag`, moved by the case.
  platform::Object& Mover(const std::string& name, const std::string& tag, platform::Vec3 at) {
    platform::Object& o = scene().CreateObject(name);
    o.tag(tag);
    o.transform().position(at);
    o.AddComponent<platform::SphereCollider>().radius(0.5f);
    o.AddComponent<platform::Rigidbody>().isKinematic(true);
    return o;
  }

  std::vector<std::string> errors;

 private:
  void Start(platform::EngineOptions o) {
    engine_ = std::make_unique<platform::Engine>(o);
    engine_->AddService(std::make_unique<platform::PrefsStore>(dir_.File("prefs.db"), engine_->log()));
    errors.clear();
    engine_->log().AddSink([this](platform::LogLevel level, std::string_view text) {
      if (level == platform::LogLevel::Error) errors.emplace_back(text);
    });
  }

  TempDir dir_;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace velmo::test

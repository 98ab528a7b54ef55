#pragma once
// A fresh game process with the ball's part of the scene: a GameManager, the
// ball on the test slope, the camera with its follower, the drag plane and the
// world bend; the settings store on a file of the case's own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ball/BallController.h"
#include "ball/CameraFollow.h"
#include "ball/CurvedController.h"
#include "content/ball/BallScene.h"
#include "core/GameManager.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/CurvedWorld.h"

namespace velmo::test {

class BallFixture : public ::testing::Test {
 protected:
  explicit BallFixture(platform::EngineOptions options = {}) : options_(options) {}

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("velmo-ball-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
            std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine_ = std::make_unique<platform::Engine>(options_);
    engine_->AddService(std::make_unique<platform::PrefsStore>((dir_ / "prefs.db").string(), engine_->log()));
    input_ = &engine_->AddService(std::make_unique<platform::Input>());
    engine_->RegisterScene(0, [this](platform::Scene& s) { Build(s); });
    engine_->LoadScene(0);
    Frames(1);
  }

  void TearDown() override {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }

  // The scene every case starts from; a case may override it.
  virtual void Build(platform::Scene& s) {
    s.CreateObject("GameManager").AddComponent<GameManager>();
    content::BuildTestSlope(s);
    content::BuildBall(s);
    platform::Object& camera = content::BuildGameCamera(s);
    content::BuildDragPlane(s, camera);
    content::BuildWorldBend(s);
  }

  platform::Engine& engine() { return *engine_; }
  platform::Input& input() { return *input_; }
  GameManager& gm() { return *GameManager::Instance(); }
  BallController& ball() { return *gm().Ball; }
  platform::Rigidbody& body() { return *ball().rig; }
  CameraFollow& camera() { return *gm().cameraFollow; }
  // Sixtieths of a second, also when the engine measures frames itself.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(1.0 / 60.0);
  }

 private:
  platform::EngineOptions options_;
  std::filesystem::path dir_;
  std::unique_ptr<platform::Engine> engine_;
  platform::Input* input_ = nullptr;
};

}  // namespace velmo::test

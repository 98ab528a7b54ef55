#pragma once
// The spine of a run: the phase of the game, the run's counters and cash box,
// and the broadcast of every phase change to the scene's IListener components.
// One per scene load; GameManager::Instance() is the one of the loaded scene.
// Every change of state() is reported to the engine's telemetry as the phase.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/CashBoxInfo.h"
#include "core/IListener.h"
#include "core/Managers.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace velmo {

class BallController;
class CameraFollow;

class GameManager : public platform::ComponentOf<GameManager> {
 public:
  enum class State : int32_t { Menu = 0, Playing = 1, Pause = 2, Falling = 3, Finish = 4, GameOver = 5 };
  // "Menu", "Playing", ... as the automation and the trace name the phases.
  static std::string_view PhaseName(State state);

  // The live instance; null before the first scene or once it is destroyed.
  // In the header: the ball, the camera, the menus and the bot ask for it
  // many times a frame.
  static GameManager* Instance() { return FindManager<GameManager>(); }
  // True once the master object has been made in this process.
  static bool& inited;

  State state() const { return state_; }
  void state(State value);
  // Whether there is a live instance and a run is being played.
  static bool RunPlaying() { return RunPlaying(Instance()); }
  // The same for a game manager already looked up (null when there is none).
  static bool RunPlaying(const GameManager* gm) { return gm && gm->state() == State::Playing; }

  // Scene values.
  platform::Ref<platform::Object> gameMaster;  // template of the master object
  platform::Vec3 vecBallHitPathVelocity{};
  float maxAngularVelocity = 7;
  float rateRotate = 15;
  float speedBallAllow = 15;
  float moveXMin = 0;
  float moveXMax = 0;

  // Found at creation (see SceneLookup).
  platform::Ref<BallController> Ball;
  platform::Ref<CameraFollow> cameraFollow;

  bool isUseRespawn = false;
  // This run passed the best distance of the runs before it.
  bool isNewBest = false;
  // Told about phase changes, in order. Held weakly: a listener destroyed
  // during the scene is skipped.
  std::vector<platform::Ref<platform::Component>> listeners;

  int32_t currentLevel() const { return currentLevel_; }
  void currentLevel(int32_t value) { currentLevel_ = value; }
  int32_t ballDistance() const { return ballDistance_; }
  void ballDistance(int32_t value) { ballDistance_ = value; }

  bool isInvincible = false;
  // This run's roll; null until StartGame.
  std::shared_ptr<CashBoxInfo> cashBox;
  // Before the first roll these read as no box.
  int32_t CashBoxIndex() const { return cashBox ? cashBox->boxIndex : -1; }
  bool ExistCashBox() const { return CashBoxIndex() > 0; }
  int32_t CashRewardCount() const { return cashBox ? cashBox->cash : -1; }

  int32_t CollectCashCount() const { return collectCashCount_; }
  void CollectCashCount(int32_t value) { collectCashCount_ = value; }
  int32_t CollectDiamondCount() const { return collectDiamondCount_; }
  void CollectDiamondCount(int32_t value) { collectDiamondCount_ = value; }
  float PlayedTime() const { return playedTime_; }
  void PlayedTime(float value) { playedTime_ = value; }

  // Phase changes. Each sets the state first, then tells every listener in
  // order; a listener that throws ends the broadcast and the throw reaches the caller.
  void StartGame();
  void PauseGame();   // only while Playing
  void ResumeGame();  // from any state
  void GameOverDelay(float delay);
  void GameOver();  // once: a second call while GameOver does nothing
  void Respawn();   // only in GameOver
  // Reload the scene: with a run starting at once, or to the start screen.
  void ReStartGame();
  void BackToMain();

  // Listeners must be components of the scene.
  void AddListener(IListener& listener);
  void RemoveListener(IListener& listener);

  // Waits for the end of the first frame, when the music starts.
  platform::Routine DelayPlayMusic();

  void OnCreate() override;
  void OnSetUp() override;
  void CallNamed(std::string_view name) override;

 private:
  void Broadcast(void (IListener::*operation)());
  bool HoldsListener(const platform::Ref<platform::Component>& ref) const;
  void ReloadScene();

  State state_ = State::Menu;
  int32_t currentLevel_ = 0;
  int32_t ballDistance_ = 0;
  int32_t collectCashCount_ = 0;
  int32_t collectDiamondCount_ = 0;
  float playedTime_ = 0;
};

}  // namespace velmo

#pragma once
// The player's ball: start-up, per-frame bookkeeping (speed, spin, played time,
// distance, power-up objects), the sideways steering force of every physics
// step, the airborne timer, fall detection and the skin; and its answers to
// the phase broadcasts.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/BallSkinUser.h"
#include "core/IListener.h"
#include "platform/math/Vec.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "track/BallLocator.h"
#include "track/RotationFix.h"

namespace velmo {

class GameManager;

class BallController final : public platform::ComponentOf<BallController>,
                       public IListener,
                       public BallSkinUser,
                       public TrackBall {
 public:
  // The drag plane's physics layer and tag.
  static constexpr int kColliderFollowLayer = 8;
  static constexpr float kHitRayLength = 10000;
  static constexpr float kGroundRayLength = 2;
  static constexpr float kMaxSpin = 200;
  // Share of the critical damping the steering spring gets.
  static constexpr float kSteerDamping = 0.8f;
  // Seconds of flight after which touching the track sounds as a landing.
  static constexpr float kLandingFlight = 0.25f;
  // How long the ball is held after a continue (the screen counts 3, 2, 1).
  static constexpr float kRespawnHoldSeconds = 3;

  platform::Ref<platform::Object> destroyFX;  // template, copied where the ball crashes
  // Copies of destroyFX kept ready: a shielded ball breaking through obstacles
  // in a row has a few out at once.
  static constexpr size_t kExplosionsAtOnce = 4;
  std::vector<std::shared_ptr<platform::Material>> ballSkinMaterials;
  platform::Vec3 boostForceII{0, -6.1f, 12.2f};
  platform::Ref<platform::Object> magnetObj;
  platform::Ref<platform::Object> x2Obj;
  platform::Ref<platform::Object> shieldObj;
  platform::Ref<platform::MeshRenderer> ballMeshRender;
  platform::Ref<platform::MeshRenderer> mainBallMeshRender;
  platform::Ref<RotationFix> hitEffect;
  platform::Ref<platform::Object> speedEffect;
  platform::Ref<platform::Object> lightingEffect;
  float showSpeedTime = 20;     // a speed, units per second
  float showLightingTime = 0.5f;  // seconds of flight
  bool isUsingMagnet = false;
  bool isUsingX2Item = false;
  bool isUsingShield = false;
  float speed = 0;
  static constexpr float boostForce = 100;
  bool isFalling = false;
  platform::Vec3 originalPos{};
  platform::Ref<platform::Rigidbody> rig;
  platform::Ref<platform::Object> blockPath;
  // What ended the run last: the hazard hit, the fall zone entered, or the
  // surface last touched when the ball had been without ground too long.
  platform::Ref<platform::Object> endedBy;
  float sensitivity = 1;
  float noTouchPathTime = 0;
  static constexpr float noTouchPathLimitToFall = 4;
  bool isMousePressed = false;
  float originHitPosX = 0;
  float originBallPosX = 0;
  bool isJump = false;
  float jumpTime = 0;
  bool isPlaying = false;
  platform::Vec3 pauseVelocity{};
  platform::Vec3 pauseAngularVelocity{};

  bool CrashCashBox() const override { return crashCashBox_; }
  void CrashCashBox(bool value) { crashCashBox_ = value; }

  // Holds the ball where it is, motionless, until the next IPlay frees it.
  void Stop();
  void SetBallSkin() override;
  platform::Routine FallingCo();

  void IPlay() override;
  void IPause() override;
  void IUnPause() override;
  void IOnRespawn() override;
  void IGameOver() override;
  PhaseOrder phaseOrder() const override { return PhaseOrder::Ball; }

  void OnSetUp() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;
  void CallNamed(std::string_view name) override;

 private:
  void RandomRotation();
  // The frame's and the step's work is handed the game manager (null when
  // there is none) they look up once.
  void CheckPlayerFallTooLong(GameManager* gm);
  void CheckInvincible(const GameManager* gm);
  void RefreshPropDisplay();
  void UpdateBallPosX(const GameManager* gm);
  float CalculateHitPointX();
  void UpdateJump();
  void ResetJump();
  platform::Rigidbody* Body();

  // Contacts (BallContacts.cpp): what entering a trigger of each tag does.
  struct TriggerRule {
    std::string_view tag;
    void (BallController::*effect)(platform::Collider& other);
    bool resetsTimer;  // the airborne timer stops after the effect
  };
  static const std::vector<TriggerRule>& TriggerRules();
  void OnSpeedPad(platform::Collider& other);
  void OnLaunchPad(platform::Collider& other);
  void OnGem(platform::Collider& other);
  void OnFallZone(platform::Collider& other);
  void OnObstacle(platform::Collider& other);
  void OnLevelGate(platform::Collider& other);
  void OnCashBox(platform::Collider& other);
  void OnGuidepost(platform::Collider& other);
  void Crash();

  // Where a continue puts the ball: on the piece it touched last while that
  // piece lives; once it is cleaned up, on the live piece nearest behind the
  // place of that touch (or the first one ahead when none is behind); before
  // any touch, or with no piece left at all, at the start.
  platform::Vec3 RespawnPoint() const;
  // The hold after a continue: the ball stays frozen until it ends in Playing.
  void EndRespawnHold();
  bool respawnHold_ = false;
  bool holdOver_ = false;  // the hold's time ran out while the game was paused
  bool crashCashBox_ = false;
  // The ball's position when it last touched a piece of track.
  bool touchedPath_ = false;
  platform::Vec3 lastTouch_{};
};

}  // namespace velmo

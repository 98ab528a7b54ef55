// The ball's contacts: what each trigger it enters does, landings on the
// track, and the exits that start the airborne timer.

#include "core/Counters.h"
#include "audio/SoundManager.h"
#include "ball/BallController.h"
#include "ball/CameraFollow.h"
#include "core/GameManager.h"
#include "core/Names.h"
#include "core/PlayerData.h"
#include "platform/app/Engine.h"
#include "platform/device/Vibration.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "track/HandlePollObject.h"
#include "track/HandleSpawnAndSpeed.h"
#include "ui/GamingMenu.h"
#include "ui/MenuManager.h"

namespace velmo {
namespace {

constexpr float kGemVolume = 0.35f;
// Ceiling of the cash count that OnGem raises.
constexpr int32_t kFullCashPercent = 100;

void Hide(const platform::Ref<platform::Object>& o) {
  if (platform::Object* obj = o.get()) obj->SetActive(false);
}

}  // namespace

// The flag in each rule says whether the touch clears the airborne timer. A gem leaves a flight
// counting, and the launch pad sets the timer itself.
const std::vector<BallController::TriggerRule>& BallController::TriggerRules() {
  // Tested in this order; the first match wins.
  static const std::vector<TriggerRule> rules = {
      {names::kBoost, &BallController::OnSpeedPad, true},     {names::kBoostII, &BallController::OnLaunchPad, false},
      {names::kDinamond, &BallController::OnGem, false},      {names::kFalling, &BallController::OnFallZone, true},
      {names::kFinish, &BallController::OnObstacle, true},    {names::kNextLevel, &BallController::OnLevelGate, true},
      {names::kCashBox, &BallController::OnCashBox, true},    {names::kGuidepost, &BallController::OnGuidepost, true},
  };
  return rules;
}

// A ball that is disabled or already falling ignores triggers, so a crash cannot follow a fall. A
// trigger that matches no rule still clears the airborne timer.
void BallController::OnTriggerEnter(platform::Collider& other) {
  if (!enabled() || isFalling) return;
  const platform::Object& touched = other.object();
  for (const TriggerRule& rule : TriggerRules()) {
    if (!touched.CompareTag(rule.tag)) continue;
    (this->*rule.effect)(other);
    // Comes after the effect, so a rule with this flag set would wipe any jumpTime its effect had
    // written.
    if (rule.resetsTimer) ResetJump();
    return;
  }
  ResetJump();
}

// Leaving a contact only marks the ball airborne; UpdateJump then adds up the time until ResetJump
// clears both.
void BallController::OnTriggerExit(platform::Collider&) { isJump = true; }
void BallController::OnCollisionExit(const platform::Collision&) { isJump = true; }

void BallController::OnCollisionEnter(const platform::Collision& collision) {
  if (!enabled()) return;
  platform::Object& touched = collision.object();
  if (touched.CompareTag(names::kPath)) {
    if (RotationFix* effect = hitEffect.get()) effect->FreezeRotation(touched.transform().rotation());
    // Rolling over from one piece to the next is no landing; coming down from a flight is.
    if (isJump && jumpTime >= kLandingFlight) SoundManager::PlaySfx(&SoundManager::soundLanding);
    blockPath = &touched;
    touchedPath_ = true;
    // The piece may be gone by the time of a continue, so the place is kept as well; RespawnPoint
    // searches around it.
    lastTouch_ = transform().position();
    if (platform::Rigidbody* body = Body()) {
      const platform::Vec3 v = body->velocity();
      // Drops the sideways speed on contact and keeps the fall and the forward run.
      body->velocity({0, v.y, v.z});
      GameManager* gm = GameManager::Instance();
      // Here speed is the value OnFrame last measured, not the velocity just written. Above the
      // limit the whole velocity is replaced.
      if (gm && speed > gm->speedBallAllow) body->velocity(gm->vecBallHitPathVelocity);
    }
  }
  // Has to follow the landing test above, which reads isJump and jumpTime. Touching something
  // other than track clears them too.
  ResetJump();
}

void BallController::OnSpeedPad(platform::Collider&) {
  SoundManager::PlaySfx(&SoundManager::soundSpeedPad);
  if (platform::Rigidbody* body = Body()) body->AddForce({0, 0, boostForce});
}

void BallController::OnLaunchPad(platform::Collider&) {
  SoundManager::PlaySfx(&SoundManager::soundLaunch);
  // Sets the velocity outright, so the launch is the same however fast the ball arrives.
  if (platform::Rigidbody* body = Body()) body->velocity(boostForceII);
  isJump = true;
  // Starts the timer at the threshold, so the next physics step takes it past and UpdateJump shows
  // the lighting at once.
  jumpTime = showLightingTime;
}

void BallController::OnGem(platform::Collider& other) {
  platform::Object& gem = other.object();
  SoundManager::PlaySfx(&SoundManager::soundCollectGem, kGemVolume);
  if (HandlePollObject* pool = HandlePollObject::Instance())
    pool->GetAvailableObj(true).transform().position(gem.transform().position());
  gem.scene().Destroy(gem);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (crashCashBox_) {
    // Once the cash box is hit, gems raise this count and no longer add diamonds. At 99 the test
    // fails and 99 + 1 gives 100; at 100 it holds and the count stays there.
    gm->CollectCashCount(gm->CollectCashCount() > kFullCashPercent - 1 ? kFullCashPercent : gm->CollectCashCount() + 1);
    return;
  }
  gm->CollectDiamondCount(SaturatingAdd(gm->CollectDiamondCount(), 1));
  // The doubling item affects only the stored balance; the count on the line above still grows by
  // one.
  PlayerData::StoreDiamond(SaturatingAdd(PlayerData::StoreDiamond(), isUsingX2Item ? 2 : 1));
}

void BallController::OnFallZone(platform::Collider& other) {
  endedBy = &other.object();
  StartRoutine(FallingCo());
}

void BallController::OnObstacle(platform::Collider& other) {
  if (PlayerData::isVibrationOpen())
    if (auto* vibration = engine().service<platform::Vibration>()) vibration->Vibrate();
  if (platform::Object* fx = destroyFX.get())
    object().scene().Reuse(*fx, transform().position(), platform::Quat::Identity());
  // The vibration and the explosion have already happened by here, shield or not. The shield
  // switches the obstacle off and is not used up by it.
  if (isUsingShield) {
    other.object().SetActive(false);
    return;
  }
  endedBy = &other.object();
  Crash();
}

void BallController::Crash() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->state(GameManager::State::Finish);
    gm->GameOverDelay(1);
  }
  SoundManager::PlaySfx(&SoundManager::soundBallExplosion);
  // Switched off, not destroyed, because IOnRespawn switches the same object on again.
  object().SetActive(false);
  if (RotationFix* effect = hitEffect.get()) effect->object().SetActive(false);
  Hide(speedEffect);
  Hide(lightingEffect);
}

void BallController::OnLevelGate(platform::Collider&) {
  SoundManager::PlaySfx(&SoundManager::soundNextLevel);
  if (GameManager* gm = GameManager::Instance()) gm->currentLevel(gm->currentLevel() + 1);
}

void BallController::OnCashBox(platform::Collider& other) {
  crashCashBox_ = true;
  if (MenuManager* menus = MenuManager::Instance())
    if (GamingMenu* gaming = menus->gamingMenu.get()) gaming->CrashedBox();
  if (HandleSpawnAndSpeed* spawner = HandleSpawnAndSpeed::Instance()) spawner->TryConvertDiamondToCash();
  SoundManager::PlaySfx(&SoundManager::soundCollectGem, kGemVolume);
  // The collider belongs to a child, so the parent is destroyed to remove the whole box.
  if (platform::Object* box = other.object().parent()) box->scene().Destroy(*box);
}

void BallController::OnGuidepost(platform::Collider&) {
  GameManager* gm = GameManager::Instance();
  // Started on the camera, so the ball's own StopAllRoutines at game over does not cut the shake
  // short.
  if (CameraFollow* camera = gm ? gm->cameraFollow.get() : nullptr) camera->StartRoutine(camera->ShakeCo());
}

}  // namespace velmo

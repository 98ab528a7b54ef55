/*
 * Steers a rigid body with the pointer and keeps the ball's state through play, pause, fall and
 * continue. OnFrame measures speed, distance and time without ground, and the contact handlers
 * read that speed. OnPhysicsStep applies the steering force, counts airborne time and moves the
 * camera. The phase methods freeze and free the body. After a continue respawnHold_ keeps it
 * frozen until EndRespawnHold, and holdOver_ remembers a hold that ran out while the game was not
 * playing.
 */
#include "ball/BallController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "ball/CameraFollow.h"
#include "ball/DragSheet.h"
#include "ball/HitPoint.h"
#include "core/GameManager.h"
#include "core/GameStateData.h"
#include "core/Names.h"
#include "core/PlayerData.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"

namespace velmo {

using platform::RigidbodyConstraints;
using platform::Vec3;

namespace {

// At or below this rate the spin has no usable direction, and dividing by its length could divide
// by zero.
constexpr float kNoSpin = 0.00001f;

void Show(const platform::Ref<platform::Object>& o, bool on) {
  if (platform::Object* obj = o.get()) obj->SetActive(on);
}

}  // namespace

platform::Rigidbody* BallController::Body() {
  // One look-up of the kept body, the usual case: a Ref's look-up is its dearest part.
  if (platform::Rigidbody* body = rig.get()) return body;
  // The result can still be null, so callers test it.
  rig = object().GetComponent<platform::Rigidbody>();
  return rig.get();
}

// --- start-up ---

void BallController::OnSetUp() {
  // The engine's input reads only the first touch as the pointer, so there is
  // no multi-touch to switch off.
  originalPos = transform().position();
  sensitivity = PlayerData::sensitivity();
  rig = object().GetComponent<platform::Rigidbody>();
  if (platform::Rigidbody* body = rig.get()) {
    body->maxAngularVelocity(kMaxSpin);
    // Frozen until IPlay frees it; an immediate restart leaves it free.
    if (!GameStateData::restartAndStartGameImmediately) body->constraints(RigidbodyConstraints::FreezeAll);
  }
  RandomRotation();
  SetBallSkin();
  if (platform::Object* fx = destroyFX.get()) object().scene().Reserve(*fx, kExplosionsAtOnce);
}

// Saves nothing, unlike IPause, so the motion cannot be restored afterwards.
void BallController::Stop() {
  platform::Rigidbody* body = Body();
  if (!body) return;
  body->velocity({});
  body->angularVelocity({});
  body->constraints(RigidbodyConstraints::FreezeAll);
}

void BallController::RandomRotation() {
  platform::Random& random = engine().random();
  const float x = static_cast<float>(random.Range(0, 360));
  const float y = static_cast<float>(random.Range(0, 360));
  const float z = static_cast<float>(random.Range(0, 360));
  transform().localEulerAngles({x, y, z});
}

void BallController::SetBallSkin() {
  if (ballSkinMaterials.empty()) return;
  const std::shared_ptr<platform::Material>& skin =
      ballSkinMaterials[SkinIndex(PlayerData::ballPickedID(), ballSkinMaterials.size())];
  if (platform::MeshRenderer* r = ballMeshRender.get()) r->sharedMaterial(skin);
  if (platform::MeshRenderer* r = mainBallMeshRender.get()) r->sharedMaterial(skin);
}

// --- every frame ---

void BallController::OnFrame() {
  platform::Rigidbody* body = Body();
  if (!body) return;
  speed = body->velocity().Length();
  const Vec3 spin = body->angularVelocity();
  const float rate = spin.Length();
  // Keeps the axis of the spin but makes its rate equal to the speed: a spin of (3, 0, 4) has rate
  // 5, so at speed 10 it becomes (6, 0, 8).
  body->angularVelocity(rate > kNoSpin ? spin / rate * speed : Vec3{});
  Show(speedEffect, speed > showSpeedTime);
  GameManager* gm = GameManager::Instance();
  if (GameManager::RunPlaying(gm)) {
    gm->PlayedTime(gm->PlayedTime() + engine().clock().deltaTime());
    const float z = std::clamp(transform().position().z, 0.0f, FLT_MAX);
    // Casting a float too large for int32_t is undefined, so it is capped first. As a float
    // INT32_MAX rounds up to 2147483648, hence the >=. A z of 12.9 counts as 12.
    gm->ballDistance(z >= static_cast<float>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(z));
  }
  CheckPlayerFallTooLong(gm);
  CheckInvincible(gm);
  RefreshPropDisplay();
}

void BallController::CheckPlayerFallTooLong(GameManager* gm) {
  if (!GameManager::RunPlaying(gm) || isFalling) return;
  noTouchPathTime += engine().clock().deltaTime();
  auto& world = platform::PhysicsWorld::Of(engine());
  // Time is added first and cleared whenever the ray finds something below, so only an unbroken
  // stretch without ground reaches the limit.
  if (world.RayHits(transform().position(), {0, -1, 0}, kGroundRayLength)) noTouchPathTime = 0;
  if (noTouchPathTime > noTouchPathLimitToFall) {
    // No trigger ended this run, so the last piece touched is recorded.
    endedBy = blockPath;
    StartRoutine(FallingCo());
  }
}

void BallController::CheckInvincible(const GameManager* gm) {
  // Only switches the items on; IGameOver is what clears them.
  if (gm && gm->isInvincible) isUsingShield = isUsingMagnet = isUsingX2Item = true;
}

void BallController::RefreshPropDisplay() {
  Show(magnetObj, isUsingMagnet);
  Show(shieldObj, isUsingShield);
  Show(x2Obj, isUsingX2Item);
}

platform::Routine BallController::FallingCo() {
  // Set before the wait, so triggers and the fall check stay quiet while the ball drops.
  isFalling = true;
  SoundManager::PlaySfx(&SoundManager::soundFall);
  if (GameManager* gm = GameManager::Instance()) {
    gm->state(GameManager::State::Falling);
    gm->GameOverDelay(1);
  }
  // IGameOver stops this component's routines; if it comes during the wait, the ball is not
  // switched off here.
  co_await platform::Seconds(2);
  object().SetActive(false);
}

// --- every physics step ---

void BallController::OnPhysicsStep() {
  GameManager* gm = GameManager::Instance();
  UpdateBallPosX(gm);
  UpdateJump();
  if (GameManager::RunPlaying(gm))
    if (CameraFollow* camera = gm->cameraFollow.get()) camera->FollowBall();
}

void BallController::UpdateBallPosX(const GameManager* gm) {
  if (!GameManager::RunPlaying(gm)) return;
  const platform::Input* input = engine().service<platform::Input>();
  const float ballX = transform().position().x;
  // A press is seen only by a frame that takes a physics step; otherwise the
  // previous press's anchor stays.
  if (input && input->GetPointerDown()) {
    originHitPosX = CalculateHitPointX();
    originBallPosX = ballX;
  }
  platform::Rigidbody* body = Body();
  float force = 0;
  if (input && input->GetPointer() && body) {
    // The drag is relative to where the press began, so the ball does not leap to the finger.
    // Pressed at 0.5 with the ball at 1 and dragged to 2, the target is 1 + (2 - 0.5) = 2.5.
    const float target = originBallPosX + (CalculateHitPointX() - originHitPosX);
    const float stiffness = sensitivity * 100;
    // The spring alone would swing the ball round the target for as long as
    // the finger stays; the damper lets it settle on the line it was given.
    const float damping = kSteerDamping * 2 * std::sqrt(std::max(stiffness, 0.0f) * body->mass());
    force = (target - ballX) * stiffness - body->velocity().x * damping;
  }
  // With the ball 5 or more from the centre line no steering force is applied.
  if (isPlaying && isMousePressed && std::fabs(ballX) < 5 && body) body->AddForce({force, 0, 0});
}

// Casts a ray from the camera through the pointer onto the drag sheet and returns the sideways
// offset. A missing part or a ray that misses gives 0.
float BallController::CalculateHitPointX() {
  const platform::Camera* camera = platform::Camera::main();
  const platform::Input* input = engine().service<platform::Input>();
  const DragSheet* sheet = engine().scene().FindObjectOfType<DragSheet>();
  if (!camera || !input || !sheet || !sheet->object().CompareTag(names::kColliderFollow)) return 0;
  const auto hit = sheet->Hit(camera->ScreenPointToRay(input->pointerPosition()), kHitRayLength);
  return hit ? RoundToFourDecimals(SidewaysFromCamera(camera->transform(), *hit)) : 0;
}

void BallController::UpdateJump() {
  if (isJump) jumpTime += engine().clock().fixedDeltaTime();
  Show(lightingEffect, jumpTime > showLightingTime);
}

void BallController::ResetJump() {
  jumpTime = 0;
  isJump = false;
}

// --- phase broadcasts ---

void BallController::IPlay() {
  if (platform::MeshRenderer* r = ballMeshRender.get()) r->enabled(true);
  isPlaying = true;
  isFalling = false;
  if (platform::Rigidbody* body = Body()) {
    body->constraints(RigidbodyConstraints::None);
    body->velocity({});
  }
}

void BallController::IPause() {
  if (platform::Rigidbody* body = Body()) {
    // Both velocities are read before the freeze, for IUnPause to put back.
    pauseVelocity = body->velocity();
    pauseAngularVelocity = body->angularVelocity();
    body->constraints(RigidbodyConstraints::FreezeAll);
  }
}

void BallController::IUnPause() {
  // Held after a continue: the hold, not the resume, frees the ball.
  if (respawnHold_) {
    if (holdOver_) EndRespawnHold();
    return;
  }
  if (platform::Rigidbody* body = Body()) {
    body->constraints(RigidbodyConstraints::None);
    body->velocity(pauseVelocity);
    body->angularVelocity(pauseAngularVelocity);
  }
}

void BallController::IGameOver() {
  isUsingShield = isUsingMagnet = isUsingX2Item = false;
  isPlaying = false;
  StopAllRoutines();
  // Cancels a pending EndRespawnHold, which could otherwise free the ball after the run has ended.
  CancelInvoke();
  respawnHold_ = holdOver_ = false;
}

void BallController::IOnRespawn() {
  ResetJump();
  transform().position(RespawnPoint());
  // Switched on only after the move, so the ball does not reappear where it was lost.
  object().SetActive(true);
  if (platform::Rigidbody* body = Body()) body->constraints(RigidbodyConstraints::FreezeAll);
  respawnHold_ = true;
  holdOver_ = false;
  // CallNamed matches this text, so the two strings must change together.
  Invoke("EndRespawnHold", kRespawnHoldSeconds);
}

// Prefers the last piece touched while it exists, and the start position if no track was ever
// touched. Otherwise it takes the nearest piece at or behind the last touch, then the first one
// ahead. With the last touch at z 50 and pieces in line at 38, 48 and 58, the one at 48 wins and
// the ball returns at z 49.
Vec3 BallController::RespawnPoint() const {
  constexpr Vec3 kAbovePiece{0, 1, 1};
  if (const platform::Object* path = blockPath.get()) return path->transform().position() + kAbovePiece;
  if (!touchedPath_) return originalPos;
  std::vector<platform::Object*> pieces;
  object().scene().FindWithTag(names::kPath, pieces);
  const platform::Object* behind = nullptr;
  const platform::Object* ahead = nullptr;
  float behindDistance = 0;
  for (const platform::Object* piece : pieces) {
    const Vec3 at = piece->transform().position();
    if (at.z <= lastTouch_.z) {
      const float d = (at - lastTouch_).Length();
      if (!behind || d < behindDistance) {
        behind = piece;
        behindDistance = d;
      }
    } else if (!ahead || at.z < ahead->transform().position().z) {
      ahead = piece;
    }
  }
  const platform::Object* piece = behind ? behind : ahead;
  return piece ? piece->transform().position() + kAbovePiece : originalPos;
}

void BallController::EndRespawnHold() {
  // A hold that runs out during a pause frees the ball at the resume instead.
  GameManager* gm = GameManager::Instance();
  // With no manager alive the hold simply ends.
  if (gm && gm->state() != GameManager::State::Playing) {
    holdOver_ = true;
    return;
  }
  respawnHold_ = holdOver_ = false;
  IPlay();
}

void BallController::CallNamed(std::string_view name) {
  if (name == "EndRespawnHold")
    EndRespawnHold();
  else
    platform::Component::CallNamed(name);
}

}  // namespace velmo

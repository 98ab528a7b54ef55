/*
 * Poses the camera from the ball's position plus an offset. IPlay measures the offsets, ShakeCo
 * changes only nextOffsetPos and nextOffsetRot, and FollowBall applies them, so a shake moves the
 * camera only through calls to FollowBall. While the game state is Falling, OnFrame turns the
 * camera to look at the ball.
 */
#include "ball/CameraFollow.h"

#include "ball/BallController.h"
#include "ball/VectorBlend.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "platform/app/Engine.h"
#include "platform/math/Quat.h"
#include "ui/MenuManager.h"

namespace velmo {

using platform::Quat;
using platform::Vec3;

namespace {

BallController* TheBall() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->Ball.get() : nullptr;
}

}  // namespace

void CameraFollow::IPlay() {
  started = true;
  transform().SetPositionAndRotation(beginPos, Quat::Euler(beginRot));
  const Vec3 ball = TheBall() ? TheBall()->transform().position() : Vec3{};
  // Both offsets are taken once, from the ball's position at this moment: a camera at height 10
  // over a ball at height 1 stays 9 above it. Without a ball the origin stands in.
  normalOffsetPos = beginPos - ball;
  shakeOffsetPos = beginShakePos - ball;
  nextOffsetPos = normalOffsetPos;
  nextOffsetRot = beginRot;
}

// Watching the fall leaves the camera turned, so the starting rotation is put back; the position
// is left to FollowBall.
void CameraFollow::IOnRespawn() { transform().rotation(Quat::Euler(beginRot)); }

void CameraFollow::FollowBall() {
  BallController* ball = TheBall();
  if (!started || !ball) return;
  transform().SetPositionAndRotation(ball->transform().position() + nextOffsetPos,
                                     turn_.Get(nextOffsetRot, [](Vec3 e) { return Quat::Euler(e); }));
}

void CameraFollow::OnFrame() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->state() != GameManager::State::Falling) return;
  if (BallController* ball = TheBall()) transform().LookAt(ball->transform().position(), Vec3::Up());
}

platform::Routine CameraFollow::ShakeCo() {
  // With reduced motion the camera keeps its place and no speed lines sweep past.
  if (PlayerData::reducedMotion()) co_return;
  if (MenuManager* menus = MenuManager::Instance()) menus->ShowSpeedLine();
  convertedTime = 0;
  co_await platform::EndOfFrame();
  const float a = beginShakeTime, b = shakeTime, c = endShakeTime;
  for (;;) {
    convertedTime += engine().clock().deltaTime();
    const float t = convertedTime;
    // A phase of zero length is skipped by its own test, so neither t / a nor the division by c
    // can divide by zero.
    if (t < a) {
      nextOffsetPos = LerpClamped(normalOffsetPos, shakeOffsetPos, t / a);
      nextOffsetRot = LerpClamped(beginRot, beginShakeRot, t / a);
    } else if (t < a + b) {
      nextOffsetPos = shakeOffsetPos;
      nextOffsetRot = beginShakeRot;
    } else if (t < a + b + c) {
      // With phases of 0.5, 1 and 0.5 seconds, t = 1.75 gives u = 0.5, halfway back.
      const float u = (t - a - b) / c;
      nextOffsetPos = SlerpVectors(shakeOffsetPos, normalOffsetPos, u);
      nextOffsetRot = SlerpVectors(beginShakeRot, beginRot, u);
    } else {
      break;
    }
    co_await platform::EndOfFrame();
  }
  // The last step rarely lands on the exact end, so the normal pose is set outright.
  nextOffsetPos = normalOffsetPos;
  nextOffsetRot = beginRot;
  if (MenuManager* menus = MenuManager::Instance()) menus->HideSpeedLine();
}

void CameraFollow::Shake() { StartRoutine(ShakeCo()); }

}  // namespace velmo

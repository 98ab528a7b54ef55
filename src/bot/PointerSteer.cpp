#include "bot/PointerSteer.h"

#include <algorithm>
#include <cmath>

#include "ball/BallController.h"
#include "ball/DragSheet.h"
#include "ball/HitPoint.h"
#include "platform/input/Input.h"
#include "platform/scene/Camera.h"

namespace velmo::bot {
namespace {

constexpr float kProbe = 60;  // pixels either side, to measure plane units per pixel
constexpr float kEdge = 20;
constexpr float kMiddle = platform::kCanvasWidth / 2;
// A press goes down this far to the side the pull points away from, leaving room to slide.
constexpr float kPressOffset = 420;
constexpr float kMinPull = 0.15f;  // plane units
constexpr float kStillPixels = 1;
constexpr int kFramesPerMeasure = 30;

}  // namespace

std::optional<float> PointerSteer::PlaneX(platform::Vec2 screen) {
  const platform::Camera* camera = platform::Camera::main();
  const DragSheet* sheet = engine_.scene().FindObjectOfType<DragSheet>();
  if (!camera || !sheet) return std::nullopt;
  const auto hit = sheet->Hit(camera->ScreenPointToRay(screen), BallController::kHitRayLength);
  if (!hit) return std::nullopt;
  return SidewaysFromCamera(camera->transform(), *hit);
}

void PointerSteer::Pull(float pull, float ballX) {
  auto* input = engine_.service<platform::Input>();
  if (!input) return;
  if (!pressed_) {
    pointer_ = {kMiddle - std::copysign(kPressOffset, pull), kPressHeight};
    const auto planeX = PlaneX(pointer_);
    if (!planeX) return;
    anchorBallX_ = ballX;
    anchorPlaneX_ = *planeX;
    input->QueuePointerDown(pointer_);
    pressed_ = true;
    return;
  }
  const auto here = PlaneX(pointer_);
  if (!here) return;
  // The plane keeps its place in front of the camera, so its scale on the screen changes slowly.
  if (--framesToMeasure_ <= 0 || unitsPerPixel_ == 0) {
    const auto left = PlaneX({pointer_.x - kProbe, pointer_.y});
    const auto right = PlaneX({pointer_.x + kProbe, pointer_.y});
    if (!left || !right || std::fabs(*right - *left) < 1e-6f) return;
    unitsPerPixel_ = (*right - *left) / (2 * kProbe);
    framesToMeasure_ = kFramesPerMeasure;
  }
  const float unitsPerPixel = unitsPerPixel_;
  const float wantedPlaneX = anchorPlaneX_ + (ballX + pull - anchorBallX_);
  const float wanted = pointer_.x + (wantedPlaneX - *here) / unitsPerPixel;
  const float x = std::clamp(wanted, kEdge, platform::kCanvasWidth - kEdge);
  if (x != wanted) {
    // At the edge: the most this press can pull. When that is much less than
    // asked, lift the finger; the next press anchors at the ball's new x.
    const float reachable = pull - (wanted - x) * unitsPerPixel;
    if (reachable * pull <= 0 || std::fabs(reachable) < kMinPull) {
      Release();
      return;
    }
  }
  // A finger that holds still sends nothing.
  if (std::fabs(x - pointer_.x) < kStillPixels) return;
  pointer_.x = x;
  input->QueuePointerMove(pointer_);
}

void PointerSteer::Release() {
  if (!pressed_) return;
  if (auto* input = engine_.service<platform::Input>()) input->QueuePointerUp(pointer_);
  pressed_ = false;
}

}  // namespace velmo::bot

#include "bot/PointerSteer.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"

namespace velmo::bot {
namespace {

constexpr int kDragPlaneLayer = 8;
constexpr float kProbe = 60;  // pixels either side, to measure plane units per pixel
constexpr float kEdge = 20;

}  // namespace

std::optional<float> PointerSteer::PlaneX(platform::Vec2 screen) const {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return std::nullopt;
  const platform::Ray ray = camera->ScreenPointToRay(screen);
  const auto hit = platform::PhysicsWorld::Of(engine_).RayCast(ray.origin, ray.direction, 10000,
                                                               1u << kDragPlaneLayer);
  if (!hit || !hit->object || !hit->object->CompareTag("ColliderFollow")) return std::nullopt;
  return hit->point.x;
}

void PointerSteer::Steer(float target, float ballX) {
  auto* input = engine_.service<platform::Input>();
  if (!input) return;
  if (!pressed_) {
    const auto planeX = PlaneX(kPressAt);
    if (!planeX) return;
    pointer_ = kPressAt;
    anchorBallX_ = ballX;
    anchorPlaneX_ = *planeX;
    input->QueuePointerDown(pointer_);
    pressed_ = true;
    return;
  }
  const auto here = PlaneX(pointer_);
  const auto left = PlaneX({pointer_.x - kProbe, pointer_.y});
  const auto right = PlaneX({pointer_.x + kProbe, pointer_.y});
  if (!here || !left || !right || std::fabs(*right - *left) < 1e-4f) return;
  const float unitsPerPixel = (*right - *left) / (2 * kProbe);
  const float wantedPlaneX = anchorPlaneX_ + (target - anchorBallX_);
  const float x = pointer_.x + (wantedPlaneX - *here) / unitsPerPixel;
  if (x < kEdge || x > platform::Input::kCanvasWidth - kEdge) {
    // Out of room on the screen: lift the finger and put it down again in the middle.
    Release();
    return;
  }
  pointer_.x = x;
  input->QueuePointerMove(pointer_);
}

void PointerSteer::Release() {
  if (!pressed_) return;
  if (auto* input = engine_.service<platform::Input>()) input->QueuePointerUp(pointer_);
  pressed_ = false;
}

}  // namespace velmo::bot

#include "bot/PointerSteer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ball/HitPoint.h"
#include "core/Names.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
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
  if (!camera) return std::nullopt;
  if (!plane_) {
    std::vector<platform::Object*> found;
    engine_.scene().FindWithTag(names::kColliderFollow, found);
    if (found.empty()) return std::nullopt;
    plane_ = found.front();
  }
  // The drag plane is a wide, thin box: where the ray meets its middle
  // sheet is where the ball's own cast meets it, to within half its thickness.
  const platform::Transform& t = plane_->transform();
  const auto* box = plane_->GetComponent<platform::BoxCollider>();
  const platform::Vec3 sheet = t.TransformPoint(box ? box->center() : platform::Vec3{});
  const platform::Vec3 normal = t.up();
  const platform::Ray ray = camera->ScreenPointToRay(screen);
  const float facing = Dot(ray.direction, normal);
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  const float distance = Dot(sheet - ray.origin, normal) / facing;
  if (distance < 0) return std::nullopt;
  return SidewaysFromCamera(camera->transform(), ray.origin + ray.direction * distance);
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

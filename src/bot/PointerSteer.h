#pragma once
// Steers the ball the way a finger does: holds the pointer on the play area
// and slides it so that the ball's spring pulls toward a wanted x. The ball
// anchors at the press (its x and the drag-plane x under the finger), so the
// finger must sit at anchor + (wanted - ball x at the press) on the plane.

#include <optional>

#include "platform/app/Engine.h"
#include "platform/math/Vec.h"

namespace velmo::bot {

class PointerSteer {
 public:
  // Where the finger goes down: the middle of the lower screen, on the play area.
  static constexpr platform::Vec2 kPressAt{540, 1350};

  explicit PointerSteer(platform::Engine& engine) : engine_(engine) {}

  bool pressed() const { return pressed_; }
  // Presses (anchoring at ballX) or slides toward the screen x that asks for `target`.
  void Steer(float target, float ballX);
  void Release();

 private:
  // The drag plane's x under a screen point, as the ball measures it.
  std::optional<float> PlaneX(platform::Vec2 screen) const;

  platform::Engine& engine_;
  bool pressed_ = false;
  platform::Vec2 pointer_ = kPressAt;
  float anchorBallX_ = 0;
  float anchorPlaneX_ = 0;
};

}  // namespace velmo::bot

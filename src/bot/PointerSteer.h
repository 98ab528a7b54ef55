#pragma once
// Steers the ball the way a finger does. The ball is pulled toward its x at
// the press plus how far the finger has moved since on the drag plane, which
// lies at the ball's depth. So the finger asks for a pull (target minus ball
// x), and when the pull it needs lies beyond the screen's edge it lifts and
// presses again, which anchors the pull at the ball's new x.

#include <optional>

#include "platform/app/Engine.h"
#include "platform/math/Vec.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace velmo::bot {

class PointerSteer {
 public:
  // The height on the screen where the finger goes down: on the play area.
  static constexpr float kPressHeight = 1350;

  explicit PointerSteer(platform::Engine& engine) : engine_(engine) {}

  bool pressed() const { return pressed_; }
  // Moves the finger so that the ball's target sits `pull` from ballX.
  void Pull(float pull, float ballX);
  void Release();

 private:
  // The drag plane's x under a screen point, as the ball measures it.
  std::optional<float> PlaneX(platform::Vec2 screen);

  platform::Engine& engine_;
  bool pressed_ = false;
  platform::Vec2 pointer_{};
  float anchorBallX_ = 0;
  float anchorPlaneX_ = 0;
  float unitsPerPixel_ = 0;
  int framesToMeasure_ = 0;
};

}  // namespace velmo::bot

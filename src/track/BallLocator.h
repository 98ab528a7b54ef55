#pragma once
// What the track reads of the scene's ball (GameManager::Ball). The ball's
// own library builds on the track, so the track reaches it through this
// interface, which the ball implements, and never through the ball's type.

#include "platform/scene/Object.h"

namespace velmo {

class TrackBall {
 public:
  virtual ~TrackBall() = default;
  // The ball has crashed into the run's cash box.
  virtual bool CrashCashBox() const = 0;
};

// The ball's object, or null when there is no game manager or no ball.
platform::Object* BallObject();
// The ball as the track sees it, or null.
const TrackBall* TrackBallOf();

}  // namespace velmo

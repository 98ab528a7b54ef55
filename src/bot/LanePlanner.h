#pragma once
// Picks the lateral position to aim for: every lane is tried as a path that
// slides over from the ball's x and then runs straight; the lane that stays
// on ground and clear of fatal boxes the longest wins, then the one through
// the run's cash box, then the one with more gems, then the one nearer the
// current aim.

#include "bot/TrackView.h"

namespace velmo::bot {

struct BallState {
  TrackCoords position;
  float speedAlong = 0;  // units per second down the slope
  float speedAcross = 0;
};

class LanePlanner {
 public:
  static constexpr float kLaneMin = -4;
  static constexpr float kLaneMax = 4;
  static constexpr float kLaneStep = 0.5f;
  static constexpr float kBallRadius = 0.5f;
  // The view holds boxes from just behind the ball to this far ahead, with room to spare.
  static constexpr float kMaxHorizon = 30;

  // How far ahead a look reaches at this speed.
  static float Horizon(float speedAlong);
  float Choose(const TrackView& view, const BallState& ball, float currentAim) const;

 private:
  struct Score {
    float clear = 0;
    int gems = 0;
    bool cashBox = false;
  };
  Score Try(const TrackView& view, const BallState& ball, float lane) const;
};

}  // namespace velmo::bot

#pragma once
// Picks the lateral position to aim for: every lane is tried as a path that
// slides over from the ball's x and then runs straight; the lane that stays
// on ground and clear of fatal boxes the longest wins, then the one through
// the run's cash box, then the one with more gems, then the one nearer the
// current aim.
//
// Every lane samples the track at the same distances ahead, so each look
// first cuts the track at those distances once: per kind, the stretches of x
// that its boxes cover there. A lane then only asks which stretches hold its x.

#include <array>
#include <cstdint>
#include <vector>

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
  float Choose(const TrackView& view, const BallState& ball, float currentAim);

 private:
  struct Score {
    float clear = 0;
    int gems = 0;
    bool cashBox = false;
  };
  // Stretches of x, both ends included.
  struct Span {
    float lo, hi;
  };
  // The track at one distance ahead: per kind, its spans in spans_[first[k], first[k + 1]).
  struct Cut {
    float ahead;
    std::array<uint32_t, TrackView::kKinds + 1> first;
  };

  void CutTrack(const TrackView& view, const BallState& ball);
  bool Holds(const Cut& cut, TrackView::Kind kind, float across) const;
  Score Try(const BallState& ball, float lane) const;

  // Kept between looks, so a look allocates nothing once they have grown.
  std::vector<Cut> cuts_;
  std::vector<Span> spans_;
};

}  // namespace velmo::bot

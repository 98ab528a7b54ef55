#pragma once
// Picks the lateral position to aim for: every lane is tried as a path that
// slides over from the ball's x and then runs straight; the lane that stays
// on ground and clear of fatal boxes the longest wins, then the one through
// the run's cash box, then the one with more gems, then the one nearer the
// current aim.
//
// Every lane samples the track at the same distances ahead (the cuts of a
// look), and once over, a lane runs at one of a few fixed x. So a look files
// each part once, as the run of cuts it covers and the lanes whose x it
// holds: what a cut holds is then one set of lanes (a bit each) per kind, and
// all lanes walk the cuts together. Only at the cuts a lane passes while
// still sliding over is its own x compared with the parts there, as they are
// filed.

#include <array>
#include <cstdint>

#include "bot/TrackView.h"

namespace velmo::bot {

struct BallState {
  TrackCoords position;
  float speedAlong = 0;  // units per second down the slope
  float speedAcross = 0;
};

class LanePlanner {
 public:
  // The view holds boxes from just behind the ball to this far ahead, with room to spare.
  static constexpr float kMaxHorizon = 30;

  struct LaneScore {
    float clear = 0;  // how far ahead the lane stays on ground and clear of fatal boxes
    int gems = 0;
    bool cashBox = false;
  };
  using Scores = std::array<LaneScore, kLanes>;

  // A look starts this far behind the ball.
  static constexpr float kLookBehind = 2;
  // How far ahead a look reaches at this speed.
  static float Horizon(float speedAlong);
  // How far beyond its start a look needs the boxes that do not move: to the
  // horizon, with the widest margin and room to spare.
  static float FixedReach(float speedAlong) {
    return kLookBehind + Horizon(speedAlong) + TrackView::MarginOf(TrackView::Kind::Hazard) + 1;
  }
  // How every lane fares on the track ahead, lane i at LaneX(i).
  const Scores& ScoreLanes(const TrackView& view, const BallState& ball);
  float Choose(const TrackView& view, const BallState& ball, float currentAim);

 private:
  // The track at one distance ahead.
  struct Cut {
    float ahead, along;
  };
  static constexpr size_t kMostCuts = static_cast<size_t>(kMaxHorizon / 0.75f) + 1;
  // A set of cuts: cut i is bit i.
  using Cuts = uint64_t;
  static_assert(kMostCuts <= 64);

  void CutTrack(const TrackView& view, const BallState& ball);
  void File(const TrackView& view, const TrackView::Part& part);
  void FileFixed(const TrackView::Part& part);
  void FileMoving(const TrackView& view, const TrackView::Part& part);
  void FileAt(size_t cut, int kind, float lo, float hi);
  // The lanes still sliding over at `cut` whose x there lies in [lo, hi].
  Lanes SlidIn(size_t cut, float lo, float hi);
  // The same, lane by lane.
  Lanes SlidAcross(size_t cut, float lo, float hi);
  // The first cut at or beyond `along`.
  size_t FirstCutFrom(float along) const;
  void Walk(const BallState& ball);

  std::array<Cut, kMostCuts> cuts_{};
  size_t cutCount_ = 0;
  float speed_ = 0;  // the look's speed down the slope, so a cut `ahead` is `ahead / speed_` seconds away
  // Per cut and kind, the lanes that its parts hold: a lane running straight
  // at its own x, one still sliding over where its slide has got to.
  using Held = std::array<Lanes, TrackView::kKinds>;
  std::array<Held, kMostCuts> held_{};
  size_t firstSeen_ = 0, endSeen_ = 0;  // the cuts inside the view
  // Before slideCuts_, per cut, the lanes still sliding over there and the
  // stretch of x they lie in (from the ball's x to the furthest one's).
  size_t slideCuts_ = 0;
  std::array<Lanes, kMostCuts> slidingAt_{};
  std::array<float, kMostCuts> slidFrom_{}, slidTo_{};
  std::array<float, kLanes> slideReach_{};
  float x0_ = 0;  // the ball's x, where every slide starts
  // Where every lane's slide has got to at a cut, worked out at the cuts in `placed_` only.
  std::array<std::array<float, kLanes>, kMostCuts> across_{};
  Cuts placed_ = 0;
  Scores scores_{};
};

}  // namespace velmo::bot

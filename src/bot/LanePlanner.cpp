#include "bot/LanePlanner.h"

#include <algorithm>
#include <cmath>

namespace velmo::bot {
namespace {

constexpr float kSampleStep = 0.75f;
constexpr float kFlightAlong = 19;     // a launch pad carries the ball this far
constexpr float kJumpSeconds = 0.25f;  // a gap crossed in this time is no fall
constexpr float kHazardMargin = 0.3f;  // clearance beyond the ball's radius

using Kind = TrackView::Kind;

// How far beyond its box a part of each kind counts; a negative margin asks
// for that much of the box under the ball.
constexpr float MarginOf(Kind kind) {
  switch (kind) {
    case Kind::Ground: return -0.15f;
    case Kind::Gem: return 0.4f;
    default: return 0;
  }
}

float SpeedOf(const BallState& ball) { return std::max(ball.speedAlong, 3.0f); }

}  // namespace

float LanePlanner::Horizon(float speedAlong) {
  return std::clamp(std::max(speedAlong, 0.0f) * 1.5f, 10.0f, kMaxHorizon);
}

void LanePlanner::CutTrack(const TrackView& view, const BallState& ball) {
  cuts_.clear();
  spans_.clear();
  const float speed = SpeedOf(ball);
  const float horizon = Horizon(ball.speedAlong);
  const float reach = kBallRadius + kHazardMargin;
  for (float d = kSampleStep; d <= horizon; d += kSampleStep) {
    const float along = ball.position.along + d;
    const float seconds = d / speed;
    Cut cut{d, {}};
    const TrackView::Bin& near = view.Near(along);
    for (int k = 0; k < TrackView::kKinds; ++k) {
      const auto kind = static_cast<Kind>(k);
      cut.first[static_cast<size_t>(k)] = static_cast<uint32_t>(spans_.size());
      for (const TrackView::Part* p : near[static_cast<size_t>(k)]) {
        if (kind == Kind::Hazard) {
          // A fatal box where it will be when the ball gets there.
          const float da = p->velocity.across * seconds, ds = p->velocity.along * seconds;
          if (along >= p->box.min.along + ds - reach && along <= p->box.max.along + ds + reach)
            spans_.push_back({p->box.min.across + da - reach, p->box.max.across + da + reach});
        } else {
          const float margin = MarginOf(kind);
          if (along >= p->box.min.along - margin && along <= p->box.max.along + margin)
            spans_.push_back({p->box.min.across - margin, p->box.max.across + margin});
        }
      }
    }
    cut.first[TrackView::kKinds] = static_cast<uint32_t>(spans_.size());
    cuts_.push_back(cut);
  }
}

bool LanePlanner::Holds(const Cut& cut, Kind kind, float across) const {
  const auto k = static_cast<size_t>(kind);
  for (uint32_t i = cut.first[k]; i < cut.first[k + 1]; ++i)
    if (across >= spans_[i].lo && across <= spans_[i].hi) return true;
  return false;
}

LanePlanner::Score LanePlanner::Try(const BallState& ball, float lane) const {
  const float speed = SpeedOf(ball);
  const float x0 = ball.position.across;
  // Sliding over takes longer the further it goes; the spring settles in about a fifth of a second.
  const float reach = speed * (0.2f + 0.06f * std::fabs(lane - x0));
  const float jumpable = speed * kJumpSeconds;
  Score score;
  float flightUntil = -1, gapStart = -1;
  for (const Cut& cut : cuts_) {
    const float d = cut.ahead;
    const float along = ball.position.along + d;
    const float across = d >= reach ? lane : x0 + (lane - x0) * (d / reach);
    if (Holds(cut, Kind::Hazard, across)) return score;
    if (Holds(cut, Kind::Launch, across)) flightUntil = along + kFlightAlong;
    const bool ground = along < flightUntil || Holds(cut, Kind::Ground, across) || !Holds(cut, Kind::Void, across);
    if (!ground) {
      if (gapStart < 0) gapStart = along;
      if (along - gapStart > jumpable) return score;
    } else {
      gapStart = -1;
    }
    if (Holds(cut, Kind::Gem, across)) ++score.gems;
    if (Holds(cut, Kind::CashBox, across)) score.cashBox = true;
    score.clear = d;
  }
  return score;
}

float LanePlanner::Choose(const TrackView& view, const BallState& ball, float currentAim) {
  CutTrack(view, ball);
  float best = currentAim;
  float bestValue = -1e9f;
  for (float lane = kLaneMin; lane <= kLaneMax + 1e-3f; lane += kLaneStep) {
    const Score s = Try(ball, lane);
    // The box is worth more than any row of gems, never more than a few units of clear track.
    const float value = s.clear * 10 + (s.cashBox ? 30.0f : 0.0f) + static_cast<float>(std::min(s.gems, 6)) * 2 -
                        std::fabs(lane - currentAim) * 1.5f - std::fabs(lane) * 0.3f;
    if (value > bestValue) {
      bestValue = value;
      best = lane;
    }
  }
  return best;
}

}  // namespace velmo::bot

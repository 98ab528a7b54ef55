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

bool Covers(const TrackView& view, Kind kind, float across, float along, float margin) {
  for (const TrackView::Part* p : view.Near(kind, along))
    if (p->box.ContainsFootprint(across, along, margin)) return true;
  return false;
}

// A fatal box where it will be when the ball gets there.
bool HitsHazard(const TrackView& view, float across, float along, float seconds) {
  const float reach = LanePlanner::kBallRadius + kHazardMargin;
  for (const TrackView::Part* p : view.Near(Kind::Hazard, along)) {
    const float da = p->velocity.across * seconds, ds = p->velocity.along * seconds;
    if (across >= p->box.min.across + da - reach && across <= p->box.max.across + da + reach &&
        along >= p->box.min.along + ds - reach && along <= p->box.max.along + ds + reach)
      return true;
  }
  return false;
}

}  // namespace

float LanePlanner::Horizon(float speedAlong) {
  return std::clamp(std::max(speedAlong, 0.0f) * 1.5f, 10.0f, kMaxHorizon);
}

LanePlanner::Score LanePlanner::Try(const TrackView& view, const BallState& ball, float lane) const {
  const float speed = std::max(ball.speedAlong, 3.0f);
  const float x0 = ball.position.across;
  // Sliding over takes longer the further it goes; the spring settles in about a fifth of a second.
  const float reach = speed * (0.2f + 0.06f * std::fabs(lane - x0));
  const float horizon = Horizon(ball.speedAlong);
  const float jumpable = speed * kJumpSeconds;
  Score score;
  float flightUntil = -1, gapStart = -1;
  for (float d = kSampleStep; d <= horizon; d += kSampleStep) {
    const float along = ball.position.along + d;
    const float across = d >= reach ? lane : x0 + (lane - x0) * (d / reach);
    const float seconds = d / speed;
    if (HitsHazard(view, across, along, seconds)) return score;
    if (Covers(view, Kind::Launch, across, along, 0)) flightUntil = along + kFlightAlong;
    const bool ground = along < flightUntil || Covers(view, Kind::Ground, across, along, -0.15f) ||
                        !Covers(view, Kind::Void, across, along, 0);
    if (!ground) {
      if (gapStart < 0) gapStart = along;
      if (along - gapStart > jumpable) return score;
    } else {
      gapStart = -1;
    }
    if (Covers(view, Kind::Gem, across, along, 0.4f)) ++score.gems;
    if (Covers(view, Kind::CashBox, across, along, 0)) score.cashBox = true;
    score.clear = d;
  }
  return score;
}

float LanePlanner::Choose(const TrackView& view, const BallState& ball, float currentAim) const {
  float best = currentAim;
  float bestValue = -1e9f;
  for (float lane = kLaneMin; lane <= kLaneMax + 1e-3f; lane += kLaneStep) {
    const Score s = Try(view, ball, lane);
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

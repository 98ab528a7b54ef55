#include "bot/LanePlanner.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace velmo::bot {
namespace {

constexpr float kSampleStep = 0.75f;
constexpr float kFlightAlong = 19;     // a launch pad carries the ball this far
constexpr float kJumpSeconds = 0.25f;  // a gap crossed in this time is no fall
// Far more than rounding moves a sliding lane's x past the ball's or its own.
constexpr float kSlidRoom = 1e-3f;

using Kind = TrackView::Kind;
constexpr int kHazard = static_cast<int>(Kind::Hazard);

float SpeedOf(const BallState& ball) { return std::max(ball.speedAlong, 3.0f); }

// Where a part counts at a cut `seconds` ahead, ends included: a fatal box
// where it will be when the ball gets there; any part with its kind's margin.
struct Reach {
  float alo, ahi, xlo, xhi;
};
Reach ReachOf(const TrackView::Part& p, float seconds) {
  const float margin = TrackView::MarginOf(p.kind);
  if (p.kind == Kind::Hazard) {
    const float da = p.velocity.across * seconds, ds = p.velocity.along * seconds;
    return {p.box.min.along + ds - margin, p.box.max.along + ds + margin, p.box.min.across + da - margin,
            p.box.max.across + da + margin};
  }
  return {p.box.min.along - margin, p.box.max.along + margin, p.box.min.across - margin, p.box.max.across + margin};
}

// The first of `count` growing keys at or beyond `value` (`count` if none), stepping there from `i`.
template <class Key>
size_t StepTo(size_t count, Key key, float value, size_t i) {
  while (i > 0 && key(i - 1) >= value) --i;
  while (i < count && !(key(i) >= value)) ++i;
  return i;
}

// The same, for keys about `step` apart.
template <class Key>
size_t FirstFrom(size_t count, Key key, float step, float value) {
  if (count == 0) return 0;
  // A guess from the spacing, then a step or two to the exact place.
  const float guess = (value - key(0)) * (1 / step);
  const int last = static_cast<int>(count);
  return StepTo(count, key, value,
                guess > 0 ? static_cast<size_t>(guess < static_cast<float>(last) ? static_cast<int>(guess) : last) : 0);
}

}  // namespace

float LanePlanner::Horizon(float speedAlong) {
  return std::clamp(std::max(speedAlong, 0.0f) * 1.5f, 10.0f, kMaxHorizon);
}

size_t LanePlanner::FirstCutFrom(float along) const {
  return FirstFrom(cutCount_, [this](size_t i) { return cuts_[i].along; }, kSampleStep, along);
}

void LanePlanner::CutTrack(const TrackView& view, const BallState& ball) {
  const float speed = speed_ = SpeedOf(ball);
  const float horizon = Horizon(ball.speedAlong);
  cutCount_ = 0;
  for (float d = kSampleStep; d <= horizon; d += kSampleStep) {
    const float along = ball.position.along + d;
    cuts_[cutCount_++] = {d, along};
  }
  std::fill_n(held_.begin(), cutCount_, Held{});
  // Bins grow with the cuts, so the cuts inside the view are one run of them.
  firstSeen_ = 0;
  while (firstSeen_ < cutCount_ && view.BinOf(cuts_[firstSeen_].along) < 0) ++firstSeen_;
  endSeen_ = cutCount_;
  while (endSeen_ > firstSeen_ && view.BinOf(cuts_[endSeen_ - 1].along) >= TrackView::kBins) --endSeen_;

  // Sliding over takes longer the further it goes; the spring settles in about a fifth of a second.
  const float x0 = ball.position.across;
  slideCuts_ = 0;
  // Lanes further from the ball slide longer: going out from it on either
  // side, each lane's slide ends a step or two after the last one's.
  std::array<Lanes, kMostCuts> slideEnds{};  // per cut, the lanes whose slide is over from there on
  size_t end = 0;
  const auto slide = [&](int l) {
    const float reach = speed * (0.2f + 0.06f * std::fabs(LaneX(l) - x0));
    slideReach_[static_cast<size_t>(l)] = reach;
    end = StepTo(cutCount_, [this](size_t i) { return cuts_[i].ahead; }, reach, end);
    if (end < cutCount_) slideEnds[end] |= 1u << l;
    slideCuts_ = std::max(slideCuts_, end);
  };
  const int right = static_cast<int>(std::countr_zero(LanesIn(x0, kLaneMax) | (1u << kLanes)));
  for (int l = right; l < kLanes; ++l) slide(l);
  end = 0;
  for (int l = right - 1; l >= 0; --l) slide(l);
  // Before the last slide ends, some lane is sliding over at every cut; those
  // lanes are between the ball's x and their own.
  Lanes sliding = kEveryLane;
  for (size_t i = 0; i < slideCuts_; ++i) {
    sliding &= ~slideEnds[i];
    slidingAt_[i] = sliding;
    slidFrom_[i] = std::min(x0, LaneX(std::countr_zero(sliding))) - kSlidRoom;
    slidTo_[i] = std::max(x0, LaneX(31 - std::countl_zero(sliding))) + kSlidRoom;
  }
  x0_ = x0;
  placed_ = 0;
}

Lanes LanePlanner::SlidIn(size_t cut, float lo, float hi) {
  const Lanes sliding = slidingAt_[cut];
  // A stretch over all of the lanes' holds them all and one clear of it holds
  // none; only one that ends in between is tested lane by lane.
  if (!(lo <= slidTo_[cut] && hi >= slidFrom_[cut])) return 0;
  if (lo <= slidFrom_[cut] && hi >= slidTo_[cut]) return sliding;
  return SlidAcross(cut, lo, hi);
}

Lanes LanePlanner::SlidAcross(size_t cut, float lo, float hi) {
  std::array<float, kLanes>& across = across_[cut];
  if (!(placed_ >> cut & 1)) {
    // Every lane at once, which is quicker than picking out the ones sliding.
    for (size_t l = 0; l < across.size(); ++l)
      across[l] = x0_ + (LaneX(static_cast<int>(l)) - x0_) * (cuts_[cut].ahead / slideReach_[l]);
    placed_ |= Cuts{1} << cut;
  }
  Lanes in = 0;
  for (Lanes lanes = slidingAt_[cut]; lanes; lanes &= lanes - 1) {
    const int l = std::countr_zero(lanes);
    if (across[static_cast<size_t>(l)] >= lo && across[static_cast<size_t>(l)] <= hi) in |= 1u << l;
  }
  return in;
}

void LanePlanner::FileAt(size_t cut, int kind, float lo, float hi) {
  Lanes& held = held_[cut][static_cast<size_t>(kind)];
  if (cut < slideCuts_)
    held |= (LanesIn(lo, hi) & ~slidingAt_[cut]) | SlidIn(cut, lo, hi);
  else
    held |= LanesIn(lo, hi);
}

void LanePlanner::File(const TrackView& view, const TrackView::Part& part) {
  if (part.moves)
    FileMoving(view, part);
  else
    FileFixed(part);
}

void LanePlanner::FileFixed(const TrackView::Part& part) {
  if (!(part.fromAlong <= part.toAlong) || !(part.fromAcross <= part.toAcross)) return;
  const auto kind = static_cast<size_t>(part.kind);
  size_t i = std::max(firstSeen_, FirstCutFrom(part.fromAlong));
  for (const size_t slid = std::min(endSeen_, slideCuts_); i < slid && cuts_[i].along <= part.toAlong; ++i)
    held_[i][kind] |= (part.lanes & ~slidingAt_[i]) | SlidIn(i, part.fromAcross, part.toAcross);
  for (; i < endSeen_ && cuts_[i].along <= part.toAlong; ++i) held_[i][kind] |= part.lanes;
}

void LanePlanner::FileMoving(const TrackView& view, const TrackView::Part& part) {
  for (size_t i = firstSeen_; i < endSeen_; ++i) {
    const Cut& cut = cuts_[i];
    const int bin = view.BinOf(cut.along);
    if (bin < part.firstBin) continue;
    if (bin > part.lastBin) break;
    const Reach r = ReachOf(part, cut.ahead / speed_);
    if (cut.along >= r.alo && cut.along <= r.ahi) FileAt(i, static_cast<int>(part.kind), r.xlo, r.xhi);
  }
}

void LanePlanner::Walk(const BallState& ball) {
  constexpr auto at = [](Kind kind) { return static_cast<size_t>(kind); };
  const float jumpable = SpeedOf(ball) * kJumpSeconds;
  const size_t count = cutCount_;
  scores_.fill({});
  const auto each = [](Lanes lanes, auto&& f) {
    for (; lanes; lanes &= lanes - 1) f(static_cast<size_t>(std::countr_zero(lanes)));
  };
  // A lane in flight lands at the first cut at or beyond where its flight
  // ends; every lane starts as if its last flight ended at -1.
  std::array<Lanes, kMostCuts + 1> lands{};
  std::array<size_t, kLanes> landsAt;
  Lanes flying = 0;
  const auto fly = [&](Lanes lanes, size_t cut, float until) {
    each(lanes & flying, [&](size_t l) { lands[landsAt[l]] &= ~(1u << l); });
    flying &= ~lanes;
    if (!(cuts_[cut].along < until)) return;
    const size_t at = FirstCutFrom(until);  // beyond `cut`
    each(lanes, [&](size_t l) { landsAt[l] = at; });
    lands[at] |= lanes;
    flying |= lanes;
  };
  if (count > 0) fly(kEveryLane, 0, -1);
  // A gap counts from its first cut at or beyond along 0; a lane still in it
  // falls at the first cut more than a jump beyond that one. `timed`: the
  // lanes whose fall is set, at fallsAt.
  std::array<Lanes, kMostCuts + 1> falls{};
  std::array<size_t, kLanes> fallsAt;
  Lanes timed = 0;
  const auto fallCut = [&](size_t from) {
    size_t k = from + 1;
    while (k < count && !(cuts_[k].along - cuts_[from].along > jumpable)) ++k;
    return k;
  };
  Lanes alive = kEveryLane;
  // The lanes end at `cut`: clear up to the cut before it.
  const auto end = [&](Lanes lanes, size_t cut) {
    if (!lanes) return;
    const float clear = cut > 0 ? cuts_[cut - 1].ahead : 0;
    each(lanes, [&](size_t l) { scores_[l].clear = clear; });
    alive &= ~lanes;
  };
  size_t i = 0;
  for (; i < count && alive; ++i) {
    const Cut& cut = cuts_[i];
    // What the cut holds, per kind, with the lanes still sliding over where their slide has got to.
    const Held& held = held_[i];
    flying &= ~lands[i];
    end(alive & held[kHazard], i);
    if (const Lanes launched = alive & held[at(Kind::Launch)]) fly(launched, i, cut.along + kFlightAlong);
    const Lanes ground = alive & (flying | held[at(Kind::Ground)] | ~held[at(Kind::Void)]);
    each(ground & timed, [&](size_t l) { falls[fallsAt[l]] &= ~(1u << l); });
    timed &= ~ground;
    const Lanes off = alive & ~ground;
    if (const Lanes fresh = off & ~timed; fresh && !(cut.along < 0)) {
      const size_t k = fallCut(i);
      each(fresh, [&](size_t l) { fallsAt[l] = k; });
      falls[k] |= fresh;
      timed |= fresh;
    }
    end(off & falls[i], i);
    each(alive & held[at(Kind::Gem)], [&](size_t l) { ++scores_[l].gems; });
    each(alive & held[at(Kind::CashBox)], [&](size_t l) { scores_[l].cashBox = true; });
  }
  end(alive, i);
}

const LanePlanner::Scores& LanePlanner::ScoreLanes(const TrackView& view, const BallState& ball) {
  CutTrack(view, ball);
  for (const TrackView::Part* part : view.parts()) File(view, *part);
  Walk(ball);
  return scores_;
}

float LanePlanner::Choose(const TrackView& view, const BallState& ball, float currentAim) {
  const Scores& scores = ScoreLanes(view, ball);
  float best = currentAim;
  float bestValue = -1e9f;
  for (int i = 0; i < kLanes; ++i) {
    const float lane = LaneX(i);
    const LaneScore& s = scores[static_cast<size_t>(i)];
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

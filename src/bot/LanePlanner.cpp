#include "bot/LanePlanner.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace velmo::bot {
namespace {

constexpr float kSampleStep = 0.75f;
constexpr float kFlightAlong = 19;     // a launch pad carries the ball this far
constexpr float kJumpSeconds = 0.25f;  // a gap crossed in this time is no fall
constexpr float kHazardMargin = 0.3f;  // clearance beyond the ball's radius
constexpr float kHazardReach = LanePlanner::kBallRadius + kHazardMargin;
// Cuts at the longest horizon, and room for the spans of one cut.
constexpr size_t kMostCuts = static_cast<size_t>(LanePlanner::kMaxHorizon / kSampleStep) + 1;
constexpr size_t kSpansPerCut = 32;

using Kind = TrackView::Kind;
constexpr int kHazard = static_cast<int>(Kind::Hazard);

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

// Where a part counts at a cut `seconds` ahead, both ends included: a fatal
// box where it will be when the ball gets there, with the ball's clearance;
// any other with its kind's margin.
struct Reach {
  float alo, ahi, xlo, xhi;
};
Reach ReachOf(const TrackView::Part& p, float seconds) {
  if (p.kind == Kind::Hazard) {
    const float da = p.velocity.across * seconds, ds = p.velocity.along * seconds;
    return {p.box.min.along + ds - kHazardReach, p.box.max.along + ds + kHazardReach,
            p.box.min.across + da - kHazardReach, p.box.max.across + da + kHazardReach};
  }
  const float margin = MarginOf(p.kind);
  return {p.box.min.along - margin, p.box.max.along + margin, p.box.min.across - margin, p.box.max.across + margin};
}

// The first of `count` growing keys, about `step` apart, for which `passes` holds; `count` if none.
template <class Key, class Passes>
size_t FirstPassing(size_t count, Key key, float step, float value, Passes passes) {
  if (count == 0) return 0;
  // A guess from the spacing, then a step or two to the exact place.
  const float guess = (value - key(0)) * (1 / step);
  const int last = static_cast<int>(count);
  size_t i = guess > 0 ? static_cast<size_t>(guess < static_cast<float>(last) ? static_cast<int>(guess) : last) : 0;
  while (i > 0 && passes(key(i - 1), value)) --i;
  while (i < count && !passes(key(i), value)) ++i;
  return i;
}
constexpr auto kAtOrBeyond = [](float key, float value) { return key >= value; };
constexpr auto kBeyond = [](float key, float value) { return key > value; };

// The lanes whose x lies in [lo, hi].
uint32_t LanesIn(float lo, float hi) {
  if (!(lo <= hi)) return 0;
  constexpr auto lane = [](size_t i) { return LanePlanner::Lane(static_cast<int>(i)); };
  constexpr size_t kLanes = LanePlanner::kLanes;
  const size_t first = FirstPassing(kLanes, lane, LanePlanner::kLaneStep, lo, kAtOrBeyond);
  const size_t end = FirstPassing(kLanes, lane, LanePlanner::kLaneStep, hi, kBeyond);
  return first < end ? ((1u << end) - 1) & ~((1u << first) - 1) : 0;
}

}  // namespace

LanePlanner::LanePlanner() {
  cuts_.reserve(kMostCuts);
  slideSpans_.resize(kMostCuts);
  for (auto& spans : slideSpans_) spans.reserve(kSpansPerCut);
}

float LanePlanner::Horizon(float speedAlong) {
  return std::clamp(std::max(speedAlong, 0.0f) * 1.5f, 10.0f, kMaxHorizon);
}

size_t LanePlanner::FirstCutFrom(float along) const {
  return FirstPassing(cuts_.size(), [this](size_t i) { return cuts_[i].along; }, kSampleStep, along, kAtOrBeyond);
}

size_t LanePlanner::FirstCutBeyond(float along) const {
  return FirstPassing(cuts_.size(), [this](size_t i) { return cuts_[i].along; }, kSampleStep, along, kBeyond);
}

void LanePlanner::CutTrack(const TrackView& view, const BallState& ball) {
  cuts_.clear();
  const float speed = SpeedOf(ball);
  const float horizon = Horizon(ball.speedAlong);
  for (float d = kSampleStep; d <= horizon; d += kSampleStep) {
    const float along = ball.position.along + d;
    cuts_.push_back({d, along, d / speed, view.BinOf(along), {}, 0});
  }
  // Bins grow with the cuts, so the cuts inside the view are one run of them.
  firstSeen_ = 0;
  while (firstSeen_ < cuts_.size() && cuts_[firstSeen_].bin < 0) ++firstSeen_;
  endSeen_ = firstSeen_;
  while (endSeen_ < cuts_.size() && cuts_[endSeen_].bin < TrackView::kBins) ++endSeen_;

  // Sliding over takes longer the further it goes; the spring settles in about a fifth of a second.
  const float x0 = ball.position.across;
  slideCuts_ = 0;
  for (int l = 0; l < kLanes; ++l) {
    const float reach = speed * (0.2f + 0.06f * std::fabs(Lane(l) - x0));
    slideReach_[static_cast<size_t>(l)] = reach;
    const size_t end = FirstPassing(
        cuts_.size(), [this](size_t i) { return cuts_[i].ahead; }, kSampleStep, reach, kAtOrBeyond);
    if (end < cuts_.size()) cuts_[end].slideEnds |= 1u << l;
    slideCuts_ = std::max(slideCuts_, end);
  }
  if (slideSpans_.size() < slideCuts_) slideSpans_.resize(slideCuts_);
  for (size_t i = 0; i < slideCuts_; ++i) slideSpans_[i].clear();
}

void LanePlanner::FileAt(size_t cut, int kind, float lo, float hi) {
  cuts_[cut].held[static_cast<size_t>(kind)] |= LanesIn(lo, hi);
  if (cut < slideCuts_) slideSpans_[cut].push_back({lo, hi, kind});
}

void LanePlanner::File(const TrackView::Part& part) {
  if (part.moves) {
    FileMoving(part);
    return;
  }
  const Reach r = ReachOf(part, 0);
  if (!(r.alo <= r.ahi) || !(r.xlo <= r.xhi)) return;
  const size_t from = std::max(firstSeen_, FirstCutFrom(r.alo));
  const size_t to = std::min(endSeen_, FirstCutBeyond(r.ahi));
  if (from >= to) return;
  const uint32_t lanes = LanesIn(r.xlo, r.xhi);
  const auto kind = static_cast<size_t>(part.kind);
  for (size_t i = from; i < to; ++i) cuts_[i].held[kind] |= lanes;
  for (size_t i = from; i < std::min(to, slideCuts_); ++i)
    slideSpans_[i].push_back({r.xlo, r.xhi, static_cast<int>(kind)});
}

void LanePlanner::FileMoving(const TrackView::Part& part) {
  for (size_t i = firstSeen_; i < endSeen_; ++i) {
    const Cut& cut = cuts_[i];
    if (cut.bin < part.firstBin) continue;
    if (cut.bin > part.lastBin) break;
    const Reach r = ReachOf(part, cut.seconds);
    if (cut.along >= r.alo && cut.along <= r.ahi) FileAt(i, static_cast<int>(part.kind), r.xlo, r.xhi);
  }
}

uint32_t LanePlanner::KindsAt(size_t cut, float across) const {
  uint32_t kinds = 0;
  for (const Span& s : slideSpans_[cut])
    if (across >= s.lo && across <= s.hi) kinds |= 1u << s.kind;
  return kinds;
}

void LanePlanner::Walk(const BallState& ball) {
  constexpr auto at = [](Kind kind) { return static_cast<size_t>(kind); };
  const float x0 = ball.position.across;
  const float jumpable = SpeedOf(ball) * kJumpSeconds;
  scores_.fill({});
  std::array<float, kLanes> flightUntil, gapStart;
  flightUntil.fill(-1);
  gapStart.fill(-1);
  constexpr Lanes kEvery = (1u << kLanes) - 1;
  // flying: the lanes whose flightUntil may still lie ahead; gapped: those whose gapStart is set.
  Lanes alive = kEvery, sliding = kEvery, flying = kEvery, gapped = 0;
  const auto each = [](Lanes lanes, auto&& f) {
    for (; lanes; lanes &= lanes - 1) f(static_cast<size_t>(std::countr_zero(lanes)));
  };
  // The lanes end at `cut`: clear up to the cut before it.
  const auto end = [&](Lanes lanes, size_t cut) {
    const float clear = cut > 0 ? cuts_[cut - 1].ahead : 0;
    each(lanes, [&](size_t l) { scores_[l].clear = clear; });
    alive &= ~lanes;
  };
  size_t i = 0;
  for (; i < cuts_.size() && alive; ++i) {
    const Cut& cut = cuts_[i];
    std::array<Lanes, TrackView::kKinds> held = cut.held;
    sliding &= ~cut.slideEnds;
    // A lane still sliding over is where its slide has got to, not at its own x.
    const Lanes slid = alive & sliding;
    if (slid) {
      std::array<Lanes, TrackView::kKinds> slidHeld{};
      each(slid, [&](size_t l) {
        const float lane = Lane(static_cast<int>(l));
        const uint32_t kinds = KindsAt(i, x0 + (lane - x0) * (cut.ahead / slideReach_[l]));
        each(kinds, [&](size_t k) { slidHeld[k] |= 1u << l; });
      });
      for (size_t k = 0; k < held.size(); ++k) held[k] = (held[k] & ~slid) | slidHeld[k];
    }
    end(alive & held[kHazard], i);
    each(alive & held[at(Kind::Launch)], [&](size_t l) {
      flightUntil[l] = cut.along + kFlightAlong;
      flying |= 1u << l;
    });
    Lanes inFlight = 0;
    each(alive & flying, [&](size_t l) {
      if (cut.along < flightUntil[l])
        inFlight |= 1u << l;
      else
        flying &= ~(1u << l);
    });
    const Lanes ground = alive & (inFlight | held[at(Kind::Ground)] | ~held[at(Kind::Void)]);
    each(ground & gapped, [&](size_t l) { gapStart[l] = -1; });
    gapped &= ~ground;
    Lanes fell = 0;
    each(alive & ~ground, [&](size_t l) {
      if (gapStart[l] < 0) gapStart[l] = cut.along;
      if (cut.along - gapStart[l] > jumpable) fell |= 1u << l;
    });
    gapped |= alive & ~ground;
    end(fell, i);
    each(alive & held[at(Kind::Gem)], [&](size_t l) { ++scores_[l].gems; });
    each(alive & held[at(Kind::CashBox)], [&](size_t l) { scores_[l].cashBox = true; });
  }
  end(alive, i);
}

const LanePlanner::Scores& LanePlanner::ScoreLanes(const TrackView& view, const BallState& ball) {
  CutTrack(view, ball);
  for (const TrackView::Part& part : view.parts()) File(part);
  Walk(ball);
  return scores_;
}

float LanePlanner::Choose(const TrackView& view, const BallState& ball, float currentAim) {
  const Scores& scores = ScoreLanes(view, ball);
  float best = currentAim;
  float bestValue = -1e9f;
  for (int i = 0; i < kLanes; ++i) {
    const float lane = Lane(i);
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

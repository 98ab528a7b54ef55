#include "bot/Lanes.h"

namespace velmo::bot {
namespace {

// The first lane whose x is at or beyond `x` (`beyond`: past it), kLanes if none:
// a guess from the spacing, then a step to the exact place.
int FirstLaneFrom(float x, bool beyond) {
  const float guess = (x - kLaneMin) * (1 / kLaneStep);
  int i = guess > 0 ? (guess < kLanes ? static_cast<int>(guess) : kLanes) : 0;
  const auto passes = [x, beyond](int lane) { return beyond ? LaneX(lane) > x : LaneX(lane) >= x; };
  while (i > 0 && passes(i - 1)) --i;
  while (i < kLanes && !passes(i)) ++i;
  return i;
}

}  // namespace

Lanes LanesIn(float lo, float hi) {
  if (!(lo <= hi)) return 0;
  const int first = FirstLaneFrom(lo, false), end = FirstLaneFrom(hi, true);
  return first < end ? ((1u << end) - 1) & ~((1u << first) - 1) : 0;
}

}  // namespace velmo::bot

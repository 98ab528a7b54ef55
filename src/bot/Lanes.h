#pragma once
// The lanes the bot may aim along: fixed x from kLaneMin to kLaneMax, kLaneStep
// apart. A set of lanes holds lane i as bit i.

#include <cstdint>

namespace velmo::bot {

using Lanes = uint32_t;

inline constexpr float kLaneMin = -4;
inline constexpr float kLaneMax = 4;
inline constexpr float kLaneStep = 0.5f;
inline constexpr int kLanes = 17;
inline constexpr Lanes kEveryLane = (1u << kLanes) - 1;

// The x of lane i.
constexpr float LaneX(int i) { return kLaneMin + kLaneStep * static_cast<float>(i); }

// The lanes whose x lies in [lo, hi], ends included.
Lanes LanesIn(float lo, float hi);

}  // namespace velmo::bot

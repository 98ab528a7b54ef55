#pragma once
// How both physics benchmarks step their worlds: one 60 Hz frame at a time,
// the ball put back at the top after a run's worth of frames, as on a respawn.

namespace velmo::bench {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr int kFramesPerRun = 240;

}  // namespace velmo::bench

#include "content/track/TrackWaves.h"

namespace velmo::content::track {
namespace {

// A landing above the wave's allowed speed sets the ball to `along` units per
// second down the 45 degree slope.
platform::Vec3 DownTheSlope(float along) {
  constexpr float kHalfRoot2 = 0.70710678f;
  return {0, -along * kHalfRoot2, along * kHalfRoot2};
}

// A negative weight never wins the draw: the group is left out of that wave.
constexpr float kLeftOut = -1;

UpdateWave Wave(float landing, float allowed, float rateRotate, float g1, float g2, float g3, int pieces) {
  UpdateWave w;
  w.velocityContactPath = DownTheSlope(landing);
  w.maxAngularVelocity = 7;
  w.rateRotate = rateRotate;
  w.speedBallAllow = allowed;
  w.path1Weight = g1;
  w.path2Weight = g2;
  w.path3Weight = g3;
  w.spawnPaths = pieces;
  return w;
}

}  // namespace

const std::vector<UpdateWave>& Waves() {
  static const std::vector<UpdateWave> waves = {
      //   landing allowed swing  easy  medium    hard  pieces
      Wave(9.0f, 12, 10, 1.0f, 0.15f, kLeftOut, 30),
      Wave(9.5f, 13, 15, 1.0f, 0.40f, kLeftOut, 30),
      Wave(10.0f, 14, 20, 1.0f, 0.80f, 0.15f, 30),
      Wave(10.5f, 15, 25, 0.8f, 1.00f, 0.35f, 30),
      Wave(11.0f, 16, 30, 0.6f, 1.00f, 0.60f, 30),
      Wave(11.5f, 17, 35, 0.4f, 1.00f, 1.00f, 30),
      Wave(12.5f, 18, 40, 0.3f, 0.80f, 1.30f, 30),
      Wave(14.0f, 20, 50, 0.2f, 0.60f, 1.80f, 30),
  };
  return waves;
}

}  // namespace velmo::content::track

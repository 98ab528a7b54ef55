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
      Wave(8.5f, 11, 10, 1.0f, 0.15f, kLeftOut, 30),
      Wave(9.5f, 12.5f, 15, 1.0f, 0.45f, kLeftOut, 30),
      Wave(10.5f, 14, 20, 0.9f, 0.80f, 0.15f, 30),
      Wave(12.0f, 16, 25, 0.7f, 1.00f, 0.35f, 30),
      Wave(13.5f, 18, 30, 0.5f, 1.00f, 0.60f, 30),
      Wave(15.0f, 20, 35, 0.4f, 1.00f, 0.90f, 30),
      Wave(16.5f, 22, 40, 0.3f, 0.80f, 1.20f, 30),
      Wave(18.0f, 24, 50, 0.2f, 0.60f, 1.60f, 30),
  };
  return waves;
}

}  // namespace velmo::content::track

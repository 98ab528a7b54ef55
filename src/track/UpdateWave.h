#pragma once
// One speed wave: the ball's landing values and the group weights in force
// until more than spawnPaths pieces of its level have been placed.

#include "platform/math/Vec.h"

namespace velmo {

struct UpdateWave {
  platform::Vec3 velocityContactPath{};
  float maxAngularVelocity = 7;
  float rateRotate = 15;
  float speedBallAllow = 15;
  // A piece's weight in this wave; 0 falls back to each piece's own weight.
  float path1Weight = 1;
  float path2Weight = 1;
  float path3Weight = 1;
  int spawnPaths = 30;
};

}  // namespace velmo

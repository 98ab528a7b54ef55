#pragma once
// Interpolation of plain vectors, the fraction clamped to [0, 1]: a straight
// line, or a turn of the direction with the length going linearly.

#include "platform/math/Vec.h"

namespace velmo {

platform::Vec3 LerpClamped(platform::Vec3 a, platform::Vec3 b, float u);
platform::Vec3 SlerpVectors(platform::Vec3 a, platform::Vec3 b, float u);

}  // namespace velmo

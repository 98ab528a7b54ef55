#pragma once
// The drag plane's x under the pointer, as the ball's steering reads it.

#include "platform/math/Vec.h"
#include "platform/scene/Transform.h"

namespace velmo {

// Rounds to 4 decimal places, halves to even, computed in double precision.
float RoundToFourDecimals(float value);

// How far a point lies to the camera's right. The camera and the drag plane
// follow the ball sideways, so a world x under a finger held still would drift
// with the ball; measured from the camera it stays put until the finger moves.
float SidewaysFromCamera(const platform::Transform& camera, platform::Vec3 point);

}  // namespace velmo

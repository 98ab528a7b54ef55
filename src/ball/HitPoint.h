#pragma once
// The drag plane's x under the pointer, as the ball's steering reads it.

namespace velmo {

// Rounds to 4 decimal places, halves to even, computed in double precision.
float RoundToFourDecimals(float value);

}  // namespace velmo

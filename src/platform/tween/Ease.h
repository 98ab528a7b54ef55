#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).

#include <string_view>

namespace velmo::platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

// t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

}  // namespace velmo::platform

/*
 * Maps progress to eased progress with one stateless formula per curve.
 */
#include "platform/tween/Ease.h"

#include <algorithm>

namespace velmo::platform {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::OutBack: {
      constexpr float kOvershoot = 1.70158f;
      float u = t - 1;
      // Passes 1 before settling back: t = 0.5 gives u = -0.5 and 1 + 0.25 * (-1.35079 + 1.70158),
      // about 1.088.
      return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
    }
  }
  return t;
}

}  // namespace velmo::platform

#pragma once
// The mipmap levels of an RGBA8 image, made on the CPU: each level halves the
// one above (rounding down, never below 1) until both sides are 1. An even side
// averages pairs of texels; an odd side weights three (1, 2, 1) so that no texel
// is dropped. Sums are exact and rounded once, to nearest.

#include <cstdint>
#include <vector>

namespace velmo::platform {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // RGBA, top row first
};

// The level below `pixels` (width x height, RGBA); throws std::invalid_argument
// when the sizes do not match or the image is already 1x1.
MipLevel HalveRgba(const std::vector<uint8_t>& pixels, int width, int height);

}  // namespace velmo::platform

/*
 * Shrinks an image by weighting texels along rows and columns separately and multiplying the
 * weights, so one loop serves even, odd and single-texel sides. To build a chain, a caller feeds
 * each result back in and stops at 1x1.
 */
#include "platform/render/MipLevels.h"

#include <stdexcept>
#include <string>

namespace velmo::platform {
namespace {

// The source texels one destination texel along a side averages, and their weights.
struct Taps {
  int first = 0, count = 1;
  int weights[3] = {1, 0, 0};
  int total = 1;
};

// For i = 1, a side of 4 averages texels 2 and 3, while a side of 5 takes 2, 3 and 4. That is its
// last destination texel, so the third tap stays inside the image.
Taps TapsAlong(int source, int i) {
  if (source == 1) return {};
  if (source % 2 == 0) return {2 * i, 2, {1, 1, 0}, 2};
  return {2 * i, 3, {1, 2, 1}, 4};
}

}  // namespace

MipLevel HalveRgba(const std::vector<uint8_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    throw std::invalid_argument("a mipmap level needs " + std::to_string(width) + "x" + std::to_string(height) +
                                " RGBA texels, got " + std::to_string(pixels.size()) + " bytes");
  if (width == 1 && height == 1) throw std::invalid_argument("a 1x1 image has no level below it");
  MipLevel out;
  out.width = width > 1 ? width / 2 : 1;
  out.height = height > 1 ? height / 2 : 1;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    const Taps rows = TapsAlong(height, y);
    for (int x = 0; x < out.width; ++x) {
      const Taps columns = TapsAlong(width, x);
      const int total = rows.total * columns.total;
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int r = 0; r < rows.count; ++r)
          for (int k = 0; k < columns.count; ++k) {
            const size_t at = (static_cast<size_t>(rows.first + r) * static_cast<size_t>(width) +
                               static_cast<size_t>(columns.first + k)) * 4 + static_cast<size_t>(c);
            sum += rows.weights[r] * columns.weights[k] * pixels[at];
          }
        // Adding half the total rounds to nearest: 10 over 4 becomes (10 + 2) / 4 = 3. The weights
        // add up to total, so the result cannot pass 255.
        out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4 +
                   static_cast<size_t>(c)] = static_cast<uint8_t>((sum + total / 2) / total);
      }
    }
  }
  return out;
}

}  // namespace velmo::platform

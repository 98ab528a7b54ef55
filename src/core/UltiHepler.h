#pragma once
// The weighted random choice used for track pieces, music and world skins.

#include <span>
#include <vector>

namespace velmo {

class UltiHepler {
 public:
  // An index drawn with probability weight / sum of the usable weights
  // (positive, finite, not NaN; zero, negative and NaN weights never win).
  // The first +infinity wins at once, before any draw. -1 when the list is
  // empty or no weight is positive; otherwise always a valid index.
  static int GetRandomWeightedIndex(const std::vector<float>& weights);
  static int GetRandomWeightedIndex(std::span<const float> weights);
};

}  // namespace velmo

#pragma once
// The game's counters are 32-bit; a count at either end stays there rather
// than wrapping round to the other.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace velmo {

constexpr int32_t SaturatingAdd(int32_t value, int32_t add) {
  const int64_t sum = int64_t{value} + add;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace velmo

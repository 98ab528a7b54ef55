#include "platform/random/Random.h"

#include <algorithm>
#include <sstream>

namespace velmo::platform {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  std::uniform_int_distribution<uint64_t> d(0, span - 1);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(d(engine_)));
}

float Random::Value() {
  // 2^24 + 1 evenly spaced values from 0 to 1, so both ends can come up.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  return static_cast<float>(d(engine_)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
  float v = Value();
  // min + (max - min) * 1 can round to a neighbour of max, so the top end is returned as given.
  if (v >= 1.0f) return max;
  return std::clamp(min + (max - min) * v, std::min(min, max), std::max(min, max));
}

uint64_t Random::StateFingerprint() const {
  // The standard text form of the generator is its complete state.
  std::ostringstream state;
  state << engine_;
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : state.str()) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace velmo::platform

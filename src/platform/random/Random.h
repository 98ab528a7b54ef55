#pragma once
// The engine's one random source, seeded by --seed. Game code draws from
// nothing else, so a seed replays a run exactly.

#include <cstdint>
#include <random>

namespace velmo::platform {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed) { engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))); }

  // Uniform in [min, max); equal bounds (or max below min) give min.
  int Range(int min, int max);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  float Value();

  // A fingerprint of the whole generator state: equal states, equal fingerprints.
  uint64_t StateFingerprint() const;

 private:
  std::mt19937 engine_;
};

}  // namespace velmo::platform

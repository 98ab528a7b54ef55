#include "core/UltiHepler.h"

#include <cmath>
#include <limits>

#include "core/CurrentEngine.h"

namespace velmo {
namespace {

bool Usable(float w) { return w > 0 && !std::isnan(w); }

}  // namespace

int UltiHepler::GetRandomWeightedIndex(const std::vector<float>& weights) {
  return GetRandomWeightedIndex(std::span<const float>(weights));
}

int UltiHepler::GetRandomWeightedIndex(std::span<const float> weights) {
  if (weights.empty()) return -1;
  // In double: a float sum of large weights would overflow to infinity and
  // make every share 0.
  double sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] == std::numeric_limits<float>::infinity()) return static_cast<int>(i);
    if (Usable(weights[i])) sum += weights[i];
  }
  const double r = CurrentEngine().random().Value();
  if (sum <= 0) return -1;
  double total = 0;
  int last = -1;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (!Usable(weights[i])) continue;
    last = static_cast<int>(i);
    total += weights[i] / sum;
    if (r <= total) return last;
  }
  // r = 1 with the running total rounded just below 1: the last share owns it.
  return last;
}

}  // namespace velmo

#pragma once
// The brief form of a benchmark: with VELMO_BOUNDED set in the environment
// (`velmo bench --brief`, as `./velmo test` runs every benchmark on the debug
// build) a benchmark's fixed counts (iterations, frames, seconds of play) are
// cut to a few, so that each goes once through its whole path, checks
// included, in a fraction of a second. Its figures then mean nothing.

#include <cstdlib>

namespace velmo::bench {

inline bool BoundedRun() { return std::getenv("VELMO_BOUNDED") != nullptr; }

// `full` in a measuring run, `brief` in the brief one.
template <class T>
T Bounded(T full, T brief) {
  return BoundedRun() ? brief : full;
}

}  // namespace velmo::bench

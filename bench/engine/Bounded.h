#pragma once
// The brief form of a benchmark: with VELMO_BOUNDED=1 in the environment
// (`velmo bench --brief`, as `./velmo test` runs every benchmark on the debug
// build) a benchmark's fixed counts (iterations, frames, seconds of play) are
// cut to a few, so that each goes once through its whole path, checks
// included, in a fraction of a second. Its figures then mean nothing.

#include "support/Bounded.h"

namespace velmo::bench {

// `full` in a measuring run, `brief` in the brief one.
template <class T>
T Bounded(T full, T brief) {
  return test::Bounded() ? brief : full;
}

}  // namespace velmo::bench

#pragma once
// VELMO_BOUNDED=1 (how `./velmo test` runs the slow tests and the benchmarks'
// brief runs): a slow test or a benchmark runs its short form.

#include <cstdlib>
#include <cstring>

namespace velmo::test {

inline bool Bounded() {
  const char* bounded = std::getenv("VELMO_BOUNDED");
  return bounded && std::strcmp(bounded, "1") == 0;
}

}  // namespace velmo::test

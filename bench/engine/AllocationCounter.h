#pragma once
// Counts heap allocations made through the global operator new, which this
// benchmark executable replaces (AllocationCounter.cpp).

#include <cstdint>

namespace velmo::bench {

uint64_t AllocationCount();

}  // namespace velmo::bench

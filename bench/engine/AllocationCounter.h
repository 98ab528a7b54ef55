#pragma once
// Counts heap allocation calls in a benchmark executable that links
// AllocationCounter.cpp: every malloc, calloc, realloc and aligned allocation,
// whoever makes it (operator new, Bullet, OpenAL, SQLite, the C library).

#include <cstdint>

namespace velmo::bench {

uint64_t AllocationCount();

}  // namespace velmo::bench

#pragma once
// Counts heap allocation calls in a benchmark executable that links
// AllocationCounter.cpp: every malloc, calloc, realloc and aligned allocation,
// whoever makes it (operator new, Bullet, OpenAL, SQLite, the C library).

#include <cstdint>

namespace velmo::bench {

uint64_t AllocationCount();

// While one lives, and the environment sets VELMO_ALLOC_STACKS, every counted
// allocation writes its call stack to stderr (offsets into the executable, for
// addr2line on a build with debug information): where a stretch allocates.
class StackLog {
 public:
  StackLog();
  ~StackLog();
  StackLog(const StackLog&) = delete;
  StackLog& operator=(const StackLog&) = delete;
};

}  // namespace velmo::bench

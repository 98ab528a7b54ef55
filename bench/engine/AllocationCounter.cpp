#include "engine/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace velmo::bench {
namespace {
// Relaxed counting is enough: the benchmarks read it from the thread that runs
// the frames, and a count from another thread (OpenAL's mixer) only adds.
uint64_t g_allocations = 0;
bool g_logStacks = false;
thread_local bool t_logging = false;  // the stack being written may allocate: that one is not logged

void LogStack() {
  t_logging = true;
  void* frames[48];
  const int n = backtrace(frames, 48);
  static constexpr char kMark[] = "== allocation\n";
  (void)!write(STDERR_FILENO, kMark, sizeof kMark - 1);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  t_logging = false;
}

inline void Count() {
  __atomic_add_fetch(&g_allocations, 1, __ATOMIC_RELAXED);
  if (g_logStacks && !t_logging) LogStack();
}
}  // namespace

uint64_t AllocationCount() { return __atomic_load_n(&g_allocations, __ATOMIC_RELAXED); }

StackLog::StackLog() {
  if (!std::getenv("VELMO_ALLOC_STACKS")) return;
  // The first backtrace loads the unwinder, which allocates: done before logging starts.
  void* frame[1];
  backtrace(frame, 1);
  g_logStacks = true;
}

StackLog::~StackLog() { g_logStacks = false; }

}  // namespace velmo::bench

#if defined(__SANITIZE_ADDRESS__)

// AddressSanitizer owns the allocator (and the public names) in a sanitizer
// build: its hook sees every allocation, operator new's and realloc's included.
// Declared here as the sanitizer runtime exports it (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void CountSanitizerAllocation(const volatile void*, size_t) { velmo::bench::Count(); }
[[maybe_unused]] const int g_hookInstalled =
    __sanitizer_install_malloc_and_free_hooks(&CountSanitizerAllocation, nullptr);
}  // namespace

#else

// The C library's own allocator entry points; the definitions below replace
// the public names for the whole process and count each call on the way.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

extern "C" {

void* malloc(size_t size) {
  velmo::bench::Count();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  velmo::bench::Count();
  return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
  velmo::bench::Count();
  return __libc_realloc(p, size);
}

void free(void* p) { __libc_free(p); }

void* memalign(size_t alignment, size_t size) {
  velmo::bench::Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  velmo::bench::Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  velmo::bench::Count();
  void* p = __libc_memalign(alignment, size);
  if (!p && size) return ENOMEM;
  *out = p;
  return 0;
}

}  // extern "C"

#endif

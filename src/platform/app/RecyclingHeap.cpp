/*
 * Hands out memory in power-of-two size classes and keeps freed blocks on one free list per class
 * for reuse. Sizes above the largest class go straight to malloc and free. A header in front of
 * each block tells Free and Reallocate which kind it is. One lock guards the lists and the
 * counters, while Allocate calls malloc outside it.
 */
#include "platform/app/RecyclingHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELMO_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELMO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELMO_POISON(p, n) ((void)(p), (void)(n))
#define VELMO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace velmo::platform {

// In front of every block. While the block waits on a free list, `next` links
// it; in use, a large block keeps its size there. A waiting block's body is
// poisoned under AddressSanitizer, its header is not, so the leak checker sees
// that the free lists hold their blocks.
struct alignas(RecyclingHeap::kAlignment) RecyclingHeap::Header {
  union {
    Header* next;
    size_t largeSize;
  };
  size_t sizeClass;
};

namespace {

constexpr size_t kSmallestClass = 32;

size_t ClassBytes(size_t c) { return kSmallestClass << c; }

}  // namespace

void RecyclingHeap::Lock::lock() {
  while (held_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

// The smallest class that holds size, or kClassCount when none does, which marks a large block
// everywhere here. Size 0 gets class 0, and size 33 gets class 1 with its 64 bytes.
size_t RecyclingHeap::ClassOf(size_t size) {
  size_t c = 0;
  while (c < kClassCount && ClassBytes(c) < size) ++c;
  return c;
}

size_t RecyclingHeap::RoundUp(size_t size) {
  const size_t c = ClassOf(size);
  return c < kClassCount ? ClassBytes(c) : size;
}

size_t RecyclingHeap::UsableSize(const void* block) {
  const Header* h = static_cast<const Header*>(block) - 1;
  // Only a large block has a meaningful largeSize; for the others the size follows from the class.
  return h->sizeClass == kClassCount ? h->largeSize : ClassBytes(h->sizeClass);
}

void* RecyclingHeap::Allocate(size_t size) {
  const size_t c = ClassOf(size);
  Header* h = nullptr;
  {
    std::lock_guard lock(lock_);
    if (c < kClassCount && free_[c]) {
      h = free_[c];
      free_[c] = h->next;
      --waiting_[c];
      --stats_.spare;
    } else {
      ++stats_.fromSystem;
    }
  }
  if (h) {
    // Only the body was poisoned, so the link in the header could be read before this.
    VELMO_UNPOISON(h + 1, ClassBytes(c));
  } else {
    h = static_cast<Header*>(std::malloc(sizeof(Header) + (c < kClassCount ? ClassBytes(c) : size)));
    if (!h) return nullptr;
  }
  h->sizeClass = c;
  // Shares its storage with next, so it may be written only once the block is off its free list.
  h->largeSize = c < kClassCount ? 0 : size;
  return h + 1;
}

void RecyclingHeap::Free(void* block) {
  if (!block) return;
  Header* h = static_cast<Header*>(block) - 1;
  const size_t c = h->sizeClass;
  if (c == kClassCount) {
    std::free(h);
    return;
  }
  // Poisoned before the block joins the list, because another thread may take and unpoison it as
  // soon as the lock is released.
  VELMO_POISON(h + 1, ClassBytes(c));
  std::lock_guard lock(lock_);
  h->next = free_[c];
  free_[c] = h;
  ++waiting_[c];
  ++stats_.spare;
}

void RecyclingHeap::Reserve(size_t size, size_t count) {
  const size_t c = ClassOf(size);
  // Large blocks are never kept, so there is nothing to reserve.
  if (c == kClassCount) return;
  std::lock_guard lock(lock_);
  // Blocks already waiting count: with 3 waiting and a count of 5, two are added.
  while (waiting_[c] < count) {
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + ClassBytes(c)));
    if (!h) throw std::bad_alloc();
    ++stats_.fromSystem;
    h->sizeClass = c;
    VELMO_POISON(h + 1, ClassBytes(c));
    h->next = free_[c];
    free_[c] = h;
    ++waiting_[c];
    ++stats_.spare;
  }
}

void* RecyclingHeap::Reallocate(void* block, size_t size) {
  if (!block) return Allocate(size);
  const size_t had = UsableSize(block);
  // Stays in place only if the new size falls in the same class. A 128-byte block keeps a request
  // for 100 but moves for 40, which needs only 64. A large block stays only for its exact size.
  if (size <= had && RoundUp(size) == had) return block;
  void* moved = Allocate(size);
  // On failure the old block is left untouched and still belongs to the caller.
  if (!moved) return nullptr;
  std::memcpy(moved, block, std::min(had, size));
  Free(block);
  return moved;
}

RecyclingHeap::Stats RecyclingHeap::stats() {
  std::lock_guard lock(lock_);
  return stats_;
}

}  // namespace velmo::platform

#include "platform/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELMO_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELMO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELMO_POISON(p, n) ((void)(p), (void)(n))
#define VELMO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace velmo::platform::physics_detail {
namespace {

// Classes of 32 bytes to 16 KB, doubling; a larger block (a big array being
// grown) goes straight back to the system when freed.
constexpr size_t kSmallestClass = 32;
constexpr size_t kClassCount = 10;
constexpr size_t kLargeClass = kClassCount;
// The header in front of every block: its class, and the next free block while
// it waits. A waiting block's body is poisoned under AddressSanitizer; the
// header is not, so the leak checker sees the free lists hold their blocks.
struct alignas(16) Header {
  Header* next;
  size_t sizeClass;
};
constexpr size_t kAlignment = alignof(Header);

size_t ClassBytes(size_t c) { return kSmallestClass << c; }

size_t ClassOf(size_t size) {
  size_t c = 0;
  while (c < kClassCount && ClassBytes(c) < size) ++c;
  return c;
}

class Heap {
 public:
  void* Allocate(size_t size, int alignment) {
    if (static_cast<size_t>(alignment) > kAlignment) return nullptr;  // Bullet asks for 16 at most
    const size_t c = ClassOf(size);
    Header* h = nullptr;
    {
      std::lock_guard lock(mutex_);
      if (c != kLargeClass && free_[c]) {
        h = free_[c];
        free_[c] = h->next;
        --stats_.spare;
      } else {
        ++stats_.fromSystem;
      }
    }
    if (h) {
      VELMO_UNPOISON(h + 1, ClassBytes(c));
    } else {
      h = static_cast<Header*>(std::malloc(sizeof(Header) + (c == kLargeClass ? size : ClassBytes(c))));
      if (!h) return nullptr;
    }
    h->next = nullptr;
    h->sizeClass = c;
    return h + 1;
  }

  void Free(void* p) {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    const size_t c = h->sizeClass;
    if (c == kLargeClass) {
      std::free(h);
      return;
    }
    VELMO_POISON(h + 1, ClassBytes(c));
    std::lock_guard lock(mutex_);
    h->next = free_[c];
    free_[c] = h;
    ++stats_.spare;
  }

  BulletHeapStats Stats() {
    std::lock_guard lock(mutex_);
    return stats_;
  }

 private:
  std::mutex mutex_;
  std::array<Header*, kClassCount> free_{};
  BulletHeapStats stats_;
};

// Never destroyed: Bullet objects with static lifetime may free blocks after main returns.
Heap& TheHeap() {
  static Heap* heap = new Heap;
  return *heap;
}

void* AllocateForBullet(size_t size, int alignment) { return TheHeap().Allocate(size, alignment); }
void FreeForBullet(void* p) { TheHeap().Free(p); }

// Before main, so no block Bullet hands back was taken from another allocator.
const bool kInstalled = [] {
  btAlignedAllocSetCustomAligned(AllocateForBullet, FreeForBullet);
  return true;
}();

}  // namespace

BulletHeapStats BulletHeap() { return TheHeap().Stats(); }

bool BulletHeapInstalled() { return kInstalled; }

}  // namespace velmo::platform::physics_detail

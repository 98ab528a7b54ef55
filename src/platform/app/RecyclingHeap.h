#pragma once
// A heap for a library that allocates and frees the same few sizes over and
// over (Bullet's broadphase nodes and shapes, SQLite's cursors and records):
// every block freed goes onto a free list of its size class and serves the next
// request of that class, so once the library has reached its largest working
// size it stops calling malloc. Blocks of a class are never returned to the
// system; blocks above the largest class are, at once. Thread-safe. Blocks are
// aligned to 16 bytes.

#include <array>
#include <atomic>
#include <cstddef>

namespace velmo::platform {

class RecyclingHeap {
 public:
  struct Stats {
    size_t fromSystem = 0;  // blocks ever taken from malloc, large ones included
    size_t spare = 0;       // blocks waiting on the free lists
  };

  static constexpr size_t kAlignment = 16;

  void* Allocate(size_t size);
  void Free(void* block);
  // Takes blocks from the system until at least `count` of the class that
  // holds `size` wait on its free list (none for a size above every class), so
  // the next `count` requests of that class are served without it.
  void Reserve(size_t size, size_t count);
  // Keeps the block when its class still holds `size`, else moves its contents to a new one.
  void* Reallocate(void* block, size_t size);
  // What a block can hold, and what a request of `size` is given.
  static size_t UsableSize(const void* block);
  static size_t RoundUp(size_t size);
  Stats stats();

 private:
  static constexpr size_t kClassCount = 10;  // 32 bytes to 16 KB, doubling
  // The smallest class that holds `size`; kClassCount when none does.
  static size_t ClassOf(size_t size);
  struct alignas(kAlignment) Header;
  // Held for a few pointer moves only, and a heap seldom has two threads at
  // once: a flag spun on costs a frame's many Bullet blocks far less than a mutex.
  class Lock {
   public:
    void lock();
    void unlock() { held_.clear(std::memory_order_release); }

   private:
    std::atomic_flag held_;
  };
  Lock lock_;
  std::array<Header*, kClassCount> free_{};
  std::array<size_t, kClassCount> waiting_{};  // blocks on each free list
  Stats stats_;
};

}  // namespace velmo::platform

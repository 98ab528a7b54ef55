#include "platform/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

namespace velmo::platform::physics_detail {
namespace {

// Never destroyed: Bullet objects with static lifetime may free blocks after main returns.
RecyclingHeap& TheHeap() {
  static RecyclingHeap* heap = new RecyclingHeap;
  return *heap;
}

// Bullet asks for 16-byte alignment at most, which every block has.
void* AllocateForBullet(size_t size, int alignment) {
  return static_cast<size_t>(alignment) <= RecyclingHeap::kAlignment ? TheHeap().Allocate(size) : nullptr;
}
void FreeForBullet(void* p) { TheHeap().Free(p); }

// Before main, so no block Bullet hands back was taken from another allocator.
const bool kInstalled = [] {
  btAlignedAllocSetCustomAligned(AllocateForBullet, FreeForBullet);
  return true;
}();

}  // namespace

RecyclingHeap::Stats BulletHeap() { return TheHeap().stats(); }

void ReserveBulletBlocks(size_t size, size_t count) { TheHeap().Reserve(size, count); }

bool BulletHeapInstalled() { return kInstalled; }

}  // namespace velmo::platform::physics_detail

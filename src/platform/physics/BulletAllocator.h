#pragma once
// Bullet's heap, recycled: every block Bullet frees goes onto a free list of
// its size class and serves the next request of that class, so a world whose
// contents come and go (track pieces placed and cleared, broadphase nodes moved
// between trees) stops calling malloc once it has reached its largest size.
// Installed for the whole process before main (physics internals only).

#include <cstddef>

namespace velmo::platform::physics_detail {

struct BulletHeapStats {
  size_t fromSystem = 0;  // blocks ever taken from malloc, large ones included
  size_t spare = 0;       // blocks waiting on the free lists
};

BulletHeapStats BulletHeap();
// True once the heap is Bullet's; a world asks, which also links it into every program with physics.
bool BulletHeapInstalled();

}  // namespace velmo::platform::physics_detail

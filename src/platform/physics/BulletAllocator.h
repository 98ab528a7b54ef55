#pragma once
// Bullet's heap, recycled: a world whose contents come and go (track pieces
// placed and cleared, broadphase nodes moved between trees) stops calling
// malloc once it has reached its largest size. Installed for the whole process
// before main (physics internals only).

#include "platform/app/RecyclingHeap.h"

namespace velmo::platform::physics_detail {

RecyclingHeap::Stats BulletHeap();
// At least `count` blocks that hold `size` bytes wait in Bullet's heap (RecyclingHeap::Reserve).
void ReserveBulletBlocks(size_t size, size_t count);
// True once the heap is Bullet's; a world asks, which also links it into every program with physics.
bool BulletHeapInstalled();

}  // namespace velmo::platform::physics_detail

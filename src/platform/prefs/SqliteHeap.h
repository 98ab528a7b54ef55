#pragma once
// SQLite's heap, recycled (see RecyclingHeap): the writer's commits build the
// same cursors and records every time, and this build of SQLite has no
// lookaside of its own, so without it every commit would call malloc.
// Installed for the whole process before main.

#include "platform/app/RecyclingHeap.h"

namespace velmo::platform {

RecyclingHeap::Stats SqliteHeap();
// True once the heap is SQLite's; opening a store asks, which also links it in.
bool SqliteHeapInstalled();

}  // namespace velmo::platform

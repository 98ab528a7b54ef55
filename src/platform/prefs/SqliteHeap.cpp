#include "platform/prefs/SqliteHeap.h"

#include <sqlite3.h>

namespace velmo::platform {
namespace {

// Never destroyed: SQLite may free blocks while the process ends.
RecyclingHeap& TheHeap() {
  static RecyclingHeap* heap = new RecyclingHeap;
  return *heap;
}

void* Malloc(int size) { return TheHeap().Allocate(static_cast<size_t>(size)); }
void Free(void* p) { TheHeap().Free(p); }
void* Realloc(void* p, int size) { return TheHeap().Reallocate(p, static_cast<size_t>(size)); }
int Size(void* p) { return static_cast<int>(RecyclingHeap::UsableSize(p)); }
int Roundup(int size) { return static_cast<int>(RecyclingHeap::RoundUp(static_cast<size_t>(size))); }
int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

// Before main, before anything opens a database (SQLite takes its allocator only before it starts).
const bool kInstalled = [] {
  static const sqlite3_mem_methods methods{Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}();

}  // namespace

RecyclingHeap::Stats SqliteHeap() { return TheHeap().stats(); }

bool SqliteHeapInstalled() { return kInstalled; }

}  // namespace velmo::platform

#include "platform/time/Routine.h"

#include <new>

#include "platform/app/RecyclingHeap.h"

namespace velmo::platform::routine_detail {
namespace {

// Never destroyed: a routine's frame may outlive every other static (a
// component kept until exit).
RecyclingHeap& Frames() {
  static RecyclingHeap* heap = new RecyclingHeap;
  return *heap;
}

}  // namespace

void* AllocateFrame(std::size_t size) {
  if (void* frame = Frames().Allocate(size)) return frame;
  throw std::bad_alloc();
}

void FreeFrame(void* frame) noexcept { Frames().Free(frame); }

}  // namespace velmo::platform::routine_detail

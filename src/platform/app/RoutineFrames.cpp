// Where routine frames come from (declared in time/Routine.h): a recycling
// heap of their own.

#include <new>

#include "platform/app/RecyclingHeap.h"
#include "platform/time/Routine.h"

namespace velmo::platform::routine_detail {
namespace {

// A few frames of every size a routine takes wait from the start, so the first
// routines of a kind started in play, a few at once, take nothing new either.
constexpr size_t kLargestFrame = 2048;
constexpr size_t kFramesOfEachSize = 8;

// Never destroyed: a routine's frame may outlive every other static (a
// component kept until exit).
RecyclingHeap& Frames() {
  static RecyclingHeap* heap = [] {
    auto* made = new RecyclingHeap;
    for (size_t size = RecyclingHeap::RoundUp(1); size <= kLargestFrame; size *= 2)
      made->Reserve(size, kFramesOfEachSize);
    return made;
  }();
  return *heap;
}

}  // namespace

void* AllocateFrame(std::size_t size) {
  if (void* frame = Frames().Allocate(size)) return frame;
  throw std::bad_alloc();
}

void FreeFrame(void* frame) noexcept { Frames().Free(frame); }

}  // namespace velmo::platform::routine_detail

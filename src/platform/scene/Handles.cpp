#include "platform/scene/Handles.h"

namespace velmo::platform {

Handle HandleTable::Add(Tracked* target) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].target = target;
  return {slot + 1, slots_[slot].generation};
}

void HandleTable::Remove(Handle h) {
  if (h.index == 0 || h.index > slots_.size()) return;
  Slot& s = slots_[h.index - 1];
  if (s.generation != h.generation) return;
  s.target = nullptr;
  ++s.generation;
  free_.push_back(h.index - 1);
}

}  // namespace velmo::platform

/*
 * Hands out slots for tables and for tracked targets, reusing freed ones; each release raises the
 * slot's counter, so ids and handles given out earlier stop matching.
 */
#include "platform/scene/Handles.h"

namespace velmo::platform {

HandleTable::HandleTable() {
  uint32_t slot;
  if (!freeTables_.empty()) {
    slot = freeTables_.back();
    freeTables_.pop_back();
  } else {
    slot = static_cast<uint32_t>(tables_.size());
    tables_.push_back({});
  }
  tables_[slot].table = this;
  // The first table gets {1, 1}; once it is gone, the next one in that slot gets {1, 2}.
  id_ = {slot + 1, tables_[slot].epoch};
}

HandleTable::~HandleTable() {
  TableSlot& s = tables_[id_.slot - 1];
  s.table = nullptr;
  ++s.epoch;
  freeTables_.push_back(id_.slot - 1);
}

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
  // A second Remove with the same handle stops here; otherwise the slot would enter free_ twice
  // and two targets would share it.
  if (s.generation != h.generation) return;
  s.target = nullptr;
  ++s.generation;
  free_.push_back(h.index - 1);
}

}  // namespace velmo::platform

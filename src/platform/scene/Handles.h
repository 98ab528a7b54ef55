#pragma once
// Generational handles: every object and component registers one, so a Ref
// can tell a live target from a destroyed one without keeping a raw pointer.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmo::platform {

class Tracked;

struct Handle {
  uint32_t index = 0;       // slot + 1; 0 means "none"
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

class HandleTable {
 public:
  Handle Add(Tracked* target);
  void Remove(Handle h);
  Tracked* Get(Handle h) const {
    if (h.index == 0 || h.index > slots_.size()) return nullptr;
    const Slot& s = slots_[h.index - 1];
    return s.generation == h.generation ? s.target : nullptr;
  }
  size_t LiveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    Tracked* target = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// Base of everything a Ref can point at.
class Tracked {
 public:
  Tracked() = default;
  // A copy is a new thing: it gets its own handle when it is registered.
  Tracked(const Tracked&) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { Untrack(); }

  Handle handle() const { return handle_; }
  HandleTable* handleTable() const { return table_; }
  bool IsTracked() const { return table_ != nullptr; }

  void Track(HandleTable& table) {
    Untrack();
    table_ = &table;
    handle_ = table.Add(this);
  }
  void Untrack() {
    if (table_) table_->Remove(handle_);
    table_ = nullptr;
    handle_ = {};
  }

 private:
  HandleTable* table_ = nullptr;
  Handle handle_;
};

}  // namespace velmo::platform

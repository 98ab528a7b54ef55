#pragma once
// Generational handles: every object and component registers one, so a Ref
// can tell a live target from a destroyed one without keeping a raw pointer.
// Tables are known by id and epoch in one process-wide list, so a Ref that
// outlives its table (its scene, its engine) reads null instead of reading
// freed memory.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmo::platform {

class Tracked;
class Component;

struct Handle {
  uint32_t index = 0;  // slot + 1; 0 means "none"
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

// Which table a handle belongs to: a slot of the process-wide list and the
// epoch of that slot, so a table made later in the same slot is not mistaken for it.
struct TableId {
  uint32_t slot = 0;  // slot + 1; 0 means "none"
  uint32_t epoch = 0;
  bool operator==(const TableId&) const = default;
};

class HandleTable {
 public:
  HandleTable();
  ~HandleTable();
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  TableId id() const { return id_; }
  // The live table of that id; null once it is gone.
  static HandleTable* Find(TableId id) {
    if (id.slot == 0 || id.slot > tables_.size()) return nullptr;
    const TableSlot& s = tables_[id.slot - 1];
    return s.epoch == id.epoch ? s.table : nullptr;
  }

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
  struct TableSlot {
    HandleTable* table = nullptr;
    uint32_t epoch = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  TableId id_;
  static inline std::vector<TableSlot> tables_;
  static inline std::vector<uint32_t> freeTables_;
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
  TableId tableId() const { return table_ ? table_->id() : TableId{}; }
  bool IsTracked() const { return table_ != nullptr; }
  // The component this is, if it is one (a handle names an object or a component).
  virtual Component* AsComponent() { return nullptr; }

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
  HandleTable* table_ = nullptr;  // the owner's table, which outlives everything in it
  Handle handle_;
};

}  // namespace velmo::platform

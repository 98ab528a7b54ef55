#pragma once
// Used by Instantiate: maps each object and component of a template to its
// copy, then points every Ref the copies were made with (their RefCopyLog)
// that named a part of the template at the matching part of the copy.

#include <algorithm>
#include <vector>

#include "platform/scene/Ref.h"

namespace velmo::platform {

class RefRemap {
 public:
  void Add(const Tracked& from, Tracked& to) {
    entries_.push_back({from.tableId(), from.handle(), &to});
    sorted_ = false;
  }
  // Forgets every pair and every logged Ref but keeps the storage, for the next copy.
  void Clear() {
    entries_.clear();
    sorted_ = true;
    log_.Clear();
  }
  // Where the copies' Refs are noted while they are made.
  RefCopyLog& log() { return log_; }

  void RemapLogged() {
    for (RefBase* ref : log_.refs())
      if (const Entry* e = Find(ref->table(), ref->handle())) ref->Rebind(*e->to);
  }

 private:
  struct Entry {
    TableId table;
    Handle from;
    Tracked* to;
  };
  // A flat list sorted once on the first look-up: a copy adds every pair before any is looked up.
  const Entry* Find(TableId table, Handle h) {
    if (!sorted_) {
      std::sort(entries_.begin(), entries_.end(),
                [](const Entry& a, const Entry& b) { return a.from.index < b.from.index; });
      sorted_ = true;
    }
    auto it = std::lower_bound(entries_.begin(), entries_.end(), h.index,
                               [](const Entry& e, uint32_t index) { return e.from.index < index; });
    return it != entries_.end() && it->from == h && it->table == table ? &*it : nullptr;
  }
  std::vector<Entry> entries_;
  bool sorted_ = true;
  RefCopyLog log_;
};

}  // namespace velmo::platform

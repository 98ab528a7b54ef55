#pragma once
// Used by Instantiate: maps each object and component of a template to its copy,
// so a copied component's Ref fields point inside the copy, not at the template.

#include <algorithm>
#include <vector>

#include "platform/scene/Ref.h"

namespace velmo::platform {

class RefRemap {
 public:
  void Add(const Tracked& from, Tracked& to) {
    entries_.push_back({from.handle(), &to});
    sorted_ = false;
  }
  // Forgets every pair but keeps the storage, for the next copy.
  void Clear() {
    entries_.clear();
    sorted_ = true;
  }

  template <class T>
  void operator()(Ref<T>& ref) const {
    if (const Entry* e = Find(ref.handle())) ref = Ref<T>(static_cast<T*>(e->to));
  }

 private:
  struct Entry {
    Handle from;
    Tracked* to;
  };
  // A flat list sorted once on the first look-up: a copy adds every pair before any is looked up.
  const Entry* Find(Handle h) const {
    if (!sorted_) {
      std::sort(entries_.begin(), entries_.end(),
                [](const Entry& a, const Entry& b) { return a.from.index < b.from.index; });
      sorted_ = true;
    }
    auto it = std::lower_bound(entries_.begin(), entries_.end(), h.index,
                               [](const Entry& e, uint32_t index) { return e.from.index < index; });
    return it != entries_.end() && it->from == h ? &*it : nullptr;
  }
  mutable std::vector<Entry> entries_;
  mutable bool sorted_ = true;
};

}  // namespace velmo::platform

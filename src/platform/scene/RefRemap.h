#pragma once
// Used by Instantiate: maps each object and component of a template to its copy,
// so a copied component's Ref fields point inside the copy, not at the template.

#include <unordered_map>

#include "platform/scene/Ref.h"

namespace velmo::platform {

class RefRemap {
 public:
  void Add(const Tracked& from, Tracked& to) { map_[from.handle().index] = {from.handle(), &to}; }

  template <class T>
  void operator()(Ref<T>& ref) const {
    auto it = map_.find(ref.handle().index);
    if (it != map_.end() && it->second.from == ref.handle()) ref = Ref<T>(static_cast<T*>(it->second.to));
  }

 private:
  struct Entry {
    Handle from;
    Tracked* to;
  };
  std::unordered_map<uint32_t, Entry> map_;
};

}  // namespace velmo::platform

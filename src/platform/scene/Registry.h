#pragma once
// The scene's managers: at most one component per type that the rest of the
// scene finds by its type. A component enters when it is created; it leaves
// when it is destroyed, which an unloaded scene does to all but the objects it
// keeps, and the whole registry goes with its scene. Entries are plain
// pointers, read many times a frame: a component leaves its entry when the
// scene retires it, the one way a component stops being tracked, so a manager
// is never reached after it is gone.

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"

namespace velmo::platform {

namespace scene_detail {
size_t NextTypeSlot();
// A small number per type, handed out on first use.
template <class T>
size_t TypeSlot() {
  static const size_t slot = NextTypeSlot();
  return slot;
}
}  // namespace scene_detail

class Registry {
 public:
  // `manager` becomes the T of the scene, replacing an earlier one.
  template <class T>
  void Enter(T& manager) {
    Slot(scene_detail::TypeSlot<T>()).manager = static_cast<Component*>(&manager);
  }
  // The T of the scene; null when there is none.
  template <class T>
  T* Find() const {
    const size_t slot = scene_detail::TypeSlot<T>();
    if (slot >= entries_.size()) return nullptr;
    return static_cast<T*>(entries_[slot].manager);
  }
  // True the first time a missing T is asked for, so the miss is reported once.
  template <class T>
  bool FirstMiss() {
    Entry& e = Slot(scene_detail::TypeSlot<T>());
    if (e.missReported) return false;
    e.missReported = true;
    return true;
  }

  // A component being destroyed leaves whatever entry it holds.
  void Leave(const Component& component) {
    for (Entry& e : entries_)
      if (e.manager == &component) e.manager = nullptr;
  }

 private:
  struct Entry {
    Component* manager = nullptr;
    bool missReported = false;
  };
  Entry& Slot(size_t slot) {
    if (slot >= entries_.size()) entries_.resize(slot + 1);
    return entries_[slot];
  }
  std::vector<Entry> entries_;
};

}  // namespace velmo::platform

#pragma once
// Ref<T>: a weak reference to an Object or Component that reads as null once
// its target is destroyed. Keep these, never raw pointers, across frames.

#include <type_traits>

#include "platform/scene/Handles.h"

namespace velmo::platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit from a live pointer, like assigning a field in the editor
    if (target) {
      const Tracked* t = static_cast<const Tracked*>(target);
      table_ = t->handleTable();
      handle_ = t->handle();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : table_(o.table_), handle_(o.handle_) {}

  T* get() const {
    if (!table_) return nullptr;
    Tracked* t = table_->Get(handle_);
    return t ? static_cast<T*>(t) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return table_ == o.table_ && handle_ == o.handle_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  Handle handle() const { return handle_; }
  void reset() { *this = Ref(); }

 private:
  template <class U>
  friend class Ref;
  HandleTable* table_ = nullptr;
  Handle handle_;
};

}  // namespace velmo::platform

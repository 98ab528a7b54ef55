#pragma once
// Ref<T>: a weak reference to an Object or Component that reads as null once
// its target is destroyed, or once the table it was made in (its scene) is
// gone. Keep these, never raw pointers, across frames.
//
// A Ref made while a template's component is copied is noted in the copy's
// log, so the copy can point it at the matching part of the copy: a component
// needs no list of its own Ref fields.

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/scene/Handles.h"

namespace velmo::platform {

class RefBase;

// The Refs made while a component is copied; Scene::Instantiate opens one.
class RefCopyLog {
 public:
  // While a scope lives, every Ref made on this thread is noted in `log`.
  class Scope {
   public:
    explicit Scope(RefCopyLog& log) : previous_(active_) { active_ = &log; }
    ~Scope() { active_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    RefCopyLog* previous_;
  };

  const std::vector<RefBase*>& refs() const { return refs_; }
  void Clear() { refs_.clear(); }

 private:
  friend class RefBase;
  static void Made(RefBase* ref) {
    if (active_) active_->refs_.push_back(ref);
  }
  // A Ref made and dropped within the copy (a temporary) leaves the log again.
  static void Gone(RefBase* ref) {
    if (!active_) return;
    auto& refs = active_->refs_;
    auto it = std::find(refs.rbegin(), refs.rend(), ref);
    if (it != refs.rend()) refs.erase(std::next(it).base());
  }
  std::vector<RefBase*> refs_;
  static inline thread_local RefCopyLog* active_ = nullptr;
};

// The untyped part of every Ref: which table, which handle.
class RefBase {
 public:
  Handle handle() const { return handle_; }
  TableId table() const { return table_; }
  Tracked* target() const {
    HandleTable* t = HandleTable::Find(table_);
    return t ? t->Get(handle_) : nullptr;
  }
  // Points at `to` instead; for a copy's Refs only (to is the same kind of thing).
  void Rebind(const Tracked& to) {
    table_ = to.tableId();
    handle_ = to.handle();
  }

 protected:
  RefBase() { RefCopyLog::Made(this); }
  RefBase(const RefBase& o) : table_(o.table_), handle_(o.handle_) { RefCopyLog::Made(this); }
  RefBase& operator=(const RefBase&) = default;
  ~RefBase() { RefCopyLog::Gone(this); }

  TableId table_;
  Handle handle_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit from a live pointer, like assigning a field in the editor
    if (target) Rebind(*static_cast<const Tracked*>(target));
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : RefBase(o) {}
  Ref(const Ref&) = default;
  Ref& operator=(const Ref&) = default;

  T* get() const {
    Tracked* t = target();
    return t ? static_cast<T*>(t) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return table_ == o.table_ && handle_ == o.handle_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { *this = Ref(); }
};

}  // namespace velmo::platform

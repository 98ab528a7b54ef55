#pragma once
// A list of callbacks a control raises (a click, a new value).

#include <functional>
#include <memory>
#include <vector>

namespace velmo::platform {

template <class... Args>
class UiEvent {
 public:
  // The list is replaced, never changed in place, so raising the event shares
  // it instead of copying every callback.
  void AddListener(std::function<void(Args...)> fn) {
    auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
    next->push_back(std::move(fn));
    listeners_ = std::move(next);
  }
  void RemoveAllListeners() { listeners_.reset(); }
  // Over the list as it was: a listener may add or remove listeners.
  void Invoke(Args... args) const {
    const std::shared_ptr<const List> current = listeners_;
    if (!current) return;
    for (auto& fn : *current) fn(args...);
  }
  size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

 private:
  using List = std::vector<std::function<void(Args...)>>;
  std::shared_ptr<const List> listeners_;
};

}  // namespace velmo::platform

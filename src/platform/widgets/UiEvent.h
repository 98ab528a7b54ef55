#pragma once
// A list of callbacks a control raises (a click, a new value).

#include <functional>
#include <vector>

namespace velmo::platform {

template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // By index over a copy: a listener may add or remove listeners.
  void Invoke(Args... args) const {
    auto current = listeners_;
    for (auto& fn : current) fn(args...);
  }
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace velmo::platform

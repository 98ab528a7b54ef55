#pragma once
// A list that a template's component is given once and that every copy of it
// only reads: copies share the one list, so making a copy (or making a pooled
// one again) copies a pointer instead of the elements.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace velmo::platform {

template <class T>
class SharedList {
 public:
  SharedList() = default;
  SharedList(std::initializer_list<T> items) : items_(std::make_shared<const std::vector<T>>(items)) {}
  SharedList(std::vector<T> items)  // NOLINT: a list is given as a vector, like assigning one
      : items_(std::make_shared<const std::vector<T>>(std::move(items))) {}

  size_t size() const { return items_ ? items_->size() : 0; }
  bool empty() const { return size() == 0; }
  const T& operator[](size_t i) const { return (*items_)[i]; }
  const T* begin() const { return items_ ? items_->data() : nullptr; }
  const T* end() const { return items_ ? items_->data() + items_->size() : nullptr; }

 private:
  std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace velmo::platform

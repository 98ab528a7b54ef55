#pragma once
// A text that one thread may replace while another reads it: a read returns a
// whole copy of either the old or the new text, never a mix.

#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace velmo {

class SharedText {
 public:
  explicit SharedText(std::string_view text = {}) : text_(text) {}
  SharedText(const SharedText& other) : text_(other.Get()) {}
  SharedText& operator=(const SharedText& other) {
    if (this != &other) Set(other.Get());
    return *this;
  }

  std::string Get() const {
    std::lock_guard lock(mutex_);
    return text_;
  }
  void Set(std::string text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

}  // namespace velmo

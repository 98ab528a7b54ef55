#pragma once
// Reads a fuzzer's bytes as a sequence of small choices and length-prefixed
// texts, so one input drives a whole series of operations.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace velmo::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ >= size_; }
  uint8_t Byte() { return empty() ? 0 : data_[at_++]; }
  template <class T>
  T Raw() {
    T v{};
    const size_t n = std::min(sizeof v, size_ - std::min(at_, size_));
    std::memcpy(&v, data_ + at_, n);
    at_ += n;
    return v;
  }
  // A text of up to `limit` bytes, its length taken from the input.
  std::string Text(size_t limit) {
    const size_t want = (static_cast<size_t>(Byte()) << 8 | Byte()) % (limit + 1);
    const size_t n = std::min(want, size_ - std::min(at_, size_));
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }
  // Whatever is left.
  std::string Rest() {
    std::string s(reinterpret_cast<const char*>(data_ + std::min(at_, size_)), size_ - std::min(at_, size_));
    at_ = size_;
    return s;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace velmo::fuzz

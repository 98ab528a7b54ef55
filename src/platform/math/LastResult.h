#pragma once
// The result of a pure function for the last input it was given: given the
// same bits again, it answers without working the result out again. For work
// done every frame on an input that seldom changes (a turn kept for seconds).

#include <cstring>
#include <type_traits>

namespace velmo::platform {

template <class In, class Out>
class LastResult {
  static_assert(std::is_trivially_copyable_v<In>, "inputs are compared by their bytes");

 public:
  template <class Work>
  const Out& Get(const In& in, Work&& work) {
    // Bytes, not ==: -0 and 0 may give results apart in their last bits.
    if (!known_ || std::memcmp(&in, &in_, sizeof(In)) != 0) {
      out_ = work(in);
      in_ = in;
      known_ = true;
    }
    return out_;
  }

 private:
  In in_{};
  Out out_{};
  bool known_ = false;
};

}  // namespace velmo::platform

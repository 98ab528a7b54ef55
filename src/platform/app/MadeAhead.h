#pragma once
// A value made on a thread of its own from the moment this is constructed, so
// that its first use finds it ready; where no thread can be had (a page
// without threads) it is made at its first use instead. What the maker throws
// is thrown again by every get(). The maker must not touch what the thread
// that uses the value is changing meanwhile.

#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace velmo::platform {

template <class T>
class MadeAhead {
 public:
  explicit MadeAhead(std::function<T()> make) : make_(std::move(make)) {
    try {
      maker_ = std::thread([this] { Make(); });
    } catch (const std::system_error&) {
    }
  }
  ~MadeAhead() {
    if (maker_.joinable()) maker_.join();
  }
  MadeAhead(const MadeAhead&) = delete;
  MadeAhead& operator=(const MadeAhead&) = delete;

  // Waits for the maker, or runs it here when it had no thread.
  T& get() {
    if (maker_.joinable()) maker_.join();
    else if (!made_) Make();
    if (error_) std::rethrow_exception(error_);
    return *value_;
  }

 private:
  void Make() {
    made_ = true;
    try {
      value_.emplace(make_());
    } catch (...) {
      error_ = std::current_exception();
    }
  }

  std::function<T()> make_;
  std::optional<T> value_;
  std::exception_ptr error_;
  bool made_ = false;
  std::thread maker_;
};

}  // namespace velmo::platform

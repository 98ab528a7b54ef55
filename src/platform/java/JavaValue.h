#pragma once
// The values that cross the Java bridge: references to Java objects and
// classes, call arguments, and the failure a Java call reports.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

namespace velmo::platform {

// A reference to a Java object or class, owned by the backend that made it.
// Empty when a lookup found nothing. Copies share the one reference; it is
// released with the last copy, on whatever thread that happens.
class JavaRef {
 public:
  JavaRef() = default;
  explicit JavaRef(std::shared_ptr<void> target) : target_(std::move(target)) {}

  explicit operator bool() const { return target_ != nullptr; }
  const std::shared_ptr<void>& target() const { return target_; }

 private:
  std::shared_ptr<void> target_;
};

// Game code run by a Java Runnable, on whatever thread runs it.
using JavaRunnable = std::function<void()>;

// One argument; its type fixes the Java parameter type: int, String, Runnable.
using JavaArg = std::variant<int32_t, std::string, JavaRunnable>;

// A Java call that failed: no such method, or the method threw. The pending
// Java exception has already been cleared when this is thrown.
class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velmo::platform

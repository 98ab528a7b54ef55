#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine Blink() {
//     co_await Seconds(0.5f);   // game time
//     co_await NextFrame();
//     co_await EndOfFrame();
//   }
//   StartRoutine(Blink());      // runs up to the first wait at once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

namespace velmo::platform {

namespace routine_detail {
// Routine frames come from a heap that keeps every freed frame for the next of
// its size, so a routine started again and again (a camera shake, a wait for
// the next piece) stops asking the system heap once one has ended.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame) noexcept;
}  // namespace routine_detail

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until };

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
};
// Resumes at the first routine phase in which the condition holds (checked each frame).
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;
    std::function<bool()> condition;
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return routine_detail::AllocateFrame(size); }
    static void operator delete(void* frame) noexcept { routine_detail::FreeFrame(frame); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame) { wait = WaitKind::NextFrame; return {}; }
    std::suspend_always await_transform(EndOfFrame) { wait = WaitKind::EndOfFrame; return {}; }
    std::suspend_always await_transform(Seconds s) {
      wait = WaitKind::Seconds;
      seconds = s.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = WaitKind::Until;
      condition = std::move(w.condition);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

}  // namespace velmo::platform

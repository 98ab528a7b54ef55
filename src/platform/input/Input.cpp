/*
 * Turns queued pointer and back-key events into the state the game reads for one frame. OnInput
 * clears the last edges, announces new arrivals, then applies events from the front; the queued
 * getters search from the newest event and fall back on the applied state.
 */
#include "platform/input/Input.h"

#include <cstddef>

namespace velmo::platform {

Vec2 Input::queuedPointerPosition() const {
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
    if (it->kind != Kind::Back) return it->pos;
  return position_;
}

bool Input::queuedPointerHeld() const {
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
    if (it->kind == Kind::Down || it->kind == Kind::Up) return it->kind == Kind::Down;
  return held_;
}

void Input::OnInput() {
  down_ = up_ = back_ = false;
  if (arrival_)
    for (size_t i = seen_; i < queue_.size(); ++i) arrival_(queue_[i].kind, queue_[i].pos);
  size_t applied = 0;
  for (; applied < queue_.size(); ++applied) {
    const Event& e = queue_[applied];
    // For press, release, press, the second press stops the loop and everything behind it waits
    // too, which keeps the order.
    if ((e.kind == Kind::Down && (down_ || up_)) || (e.kind == Kind::Back && back_)) break;
    switch (e.kind) {
      case Kind::Down:
        down_ = held_ = true;
        position_ = e.pos;
        break;
      case Kind::Move: position_ = e.pos; break;
      case Kind::Up:
        // A release with no press held makes no up edge.
        if (held_) up_ = true;
        held_ = false;
        position_ = e.pos;
        break;
      case Kind::Back: back_ = true; break;
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
  // What is left was already announced, so the next call announces only events behind it.
  seen_ = queue_.size();
}

}  // namespace velmo::platform

#include "platform/input/Input.h"

namespace velmo::platform {

void Input::OnInput() {
  down_ = up_ = back_ = false;
  for (const Event& e : queue_) {
    switch (e.kind) {
      case Kind::Down:
        down_ = held_ = true;
        position_ = e.pos;
        break;
      case Kind::Move: position_ = e.pos; break;
      case Kind::Up:
        if (held_) up_ = true;
        held_ = false;
        position_ = e.pos;
        break;
      case Kind::Back: back_ = true; break;
    }
  }
  queue_.clear();
}

}  // namespace velmo::platform

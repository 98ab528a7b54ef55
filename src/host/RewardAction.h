#pragma once
// The reward a rewarded video pays: an operation of the screen that asked for
// it. It holds the screen weakly, so a reward whose screen has been destroyed
// (a scene reload while the video played) is dropped instead of called.

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace velmo {

class RewardAction {
 public:
  RewardAction() = default;
  template <class Screen>
  RewardAction(Screen& screen, void (Screen::*operation)())
      : owner_(static_cast<platform::Component*>(&screen)),
        run_([operation](platform::Component& c) { (static_cast<Screen&>(c).*operation)(); }) {}

  explicit operator bool() const { return static_cast<bool>(run_); }
  // Runs the operation when its screen still lives; false when it did not run.
  bool Run() const {
    platform::Component* screen = owner_.get();
    if (!screen || !run_) return false;
    run_(*screen);
    return true;
  }

 private:
  platform::Ref<platform::Component> owner_;
  std::function<void(platform::Component&)> run_;
};

}  // namespace velmo

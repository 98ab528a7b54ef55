#pragma once
// Speed lines that rush past: every child element of this object slides down
// the canvas at `speed` pixels a second, each at its own pace, and comes back
// in above the top once it has left at the bottom.

#include "platform/scene/Component.h"

namespace velmo::ui {

class StreakScroll : public platform::ComponentOf<StreakScroll> {
 public:
  float speed = 2400;  // canvas pixels per second, for the slowest streak

  void OnFrame() override;
};

}  // namespace velmo::ui

#pragma once
// Speed lines that rush past: every child element of this object slides down
// the canvas at `speed` pixels a second, each at its own pace, and comes back
// in above the top once it has left at the bottom. The lines take no pointer
// and nothing reads where they are, so they move only while frames are drawn.

#include "platform/scene/Component.h"

namespace velmo::ui {

class StreakScroll : public platform::ComponentOf<StreakScroll> {
 public:
  float speed = 2400;  // canvas pixels per second, for the slowest streak

  void OnFrame() override;
  bool FrameHooksOnlyWhenDrawn() const override { return true; }
};

}  // namespace velmo::ui

// The speed lines slide down the canvas while frames are drawn, each at its
// own pace, and come back in above the top; with no frame drawn they stay put.

#include "ui/StreakScroll.h"

#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"
#include "platform/widgets/UiRect.h"

namespace velmo::ui {
namespace {

using platform::UiRect;

struct SpeedLines {
  platform::Engine engine;
  UiRect* slow;
  UiRect* fast;
  SpeedLines() {
    platform::Object& root = engine.scene().CreateObject("speedLine");
    root.AddComponent<StreakScroll>().speed = 600;
    slow = &engine.scene().CreateObject("left0", &root).AddComponent<UiRect>();
    fast = &engine.scene().CreateObject("left1", &root).AddComponent<UiRect>();
    engine.RunFrame();  // set-up
  }
};

TEST(StreakScrollTest, LinesMoveOnlyWhileFramesAreDrawn) {
  SpeedLines lines;
  lines.engine.RunFrame();
  EXPECT_EQ(lines.slow->position.y, 0) << "no frame drawn";

  lines.engine.drawsFrames(true);
  lines.engine.RunFrame();
  EXPECT_FLOAT_EQ(lines.slow->position.y, 10);  // 600 pixels a second for 1/60 s
  EXPECT_FLOAT_EQ(lines.fast->position.y, 11.5f);
  lines.engine.drawsFrames(false);
  lines.engine.RunFrame();
  EXPECT_FLOAT_EQ(lines.slow->position.y, 10);
}

TEST(StreakScrollTest, ALinePastTheBottomComesBackAboveTheTop) {
  SpeedLines lines;
  lines.engine.drawsFrames(true);
  const float bottom = lines.engine.canvasSize().y;
  lines.slow->position.y = bottom - 5;
  lines.engine.RunFrame();
  EXPECT_FLOAT_EQ(lines.slow->position.y, bottom + 5 - (bottom + lines.slow->size.y));
}

}  // namespace
}  // namespace velmo::ui

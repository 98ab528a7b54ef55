#include "ui/StreakScroll.h"

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"
#include "platform/widgets/UiRect.h"

namespace velmo::ui {

void StreakScroll::OnFrame() {
  const float dt = engine().clock().deltaTime();
  const float bottom = engine().canvasSize().y;
  const auto& streaks = object().children();
  for (size_t i = 0; i < streaks.size(); ++i) {
    auto* rect = streaks[i]->GetComponent<platform::UiRect>();
    if (!rect) continue;
    // Streaks nearer the edges of the list move faster, so they never march in step.
    const float pace = 1 + 0.15f * static_cast<float>(i % 5);
    rect->position.y += speed * pace * dt;
    if (rect->position.y > bottom) rect->position.y -= bottom + rect->size.y;
  }
}

}  // namespace velmo::ui

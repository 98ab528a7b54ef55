/*
 * Turns presses and releases on this object into one flag on the ball, isMousePressed. Set-up
 * subscribes two listeners, and both end in SetPressed, which looks the ball up anew for each
 * event and does nothing when there is no game manager or no ball.
 */
#include "ball/BallMove.h"

#include "ball/BallController.h"
#include "core/GameManager.h"
#include "platform/scene/Object.h"
#include "platform/widgets/Controls.h"

namespace velmo {
namespace {

void SetPressed(bool on) {
  if (GameManager* gm = GameManager::Instance())
    if (BallController* ball = gm->Ball.get()) ball->isMousePressed = on;
}

}  // namespace

void BallMove::OnSetUp() {
  auto* events = object().GetComponent<platform::PointerEvents>();
  // An object that has no pointer events yet is given them here.
  if (!events) events = &object().AddComponent<platform::PointerEvents>();
  // The events outlive nothing of ours: a destroyed BallMove is skipped.
  platform::Ref<BallMove> self(this);
  events->onPointerDown.AddListener([self](platform::Vec2) {
    if (BallMove* move = self.get()) move->PointerDown();
  });
  events->onPointerUp.AddListener([self](platform::Vec2) {
    if (BallMove* move = self.get()) move->PointerUp();
  });
}

void BallMove::PointerDown() { SetPressed(true); }
void BallMove::PointerUp() { SetPressed(false); }

}  // namespace velmo

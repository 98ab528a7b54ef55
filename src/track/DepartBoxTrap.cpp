/*
 * Waits until the ball is within range, then slides both boxes from the local positions read in
 * OnSetUp to their targets. The wait is not resumed once the move has begun.
 */
#include "track/DepartBoxTrap.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "track/BallLocator.h"

namespace velmo {

void DepartBoxTrap::OnSetUp() {
  if (platform::Object* left = boxLeft.get()) oriLeftBoxPos = left->transform().localPosition();
  if (platform::Object* right = boxRight.get()) oriRightBoxPos = right->transform().localPosition();
}

void DepartBoxTrap::OnFrame() {
  if (!isWorking_) {
    platform::Object* ball = BallObject();
    if (ball && platform::Distance(transform().position(), ball->transform().position()) < detectPlayerDistance)
      isWorking_ = true;
    return;
  }
  // At moveSpeed 4 the move takes a quarter of a second. The clamp ends percent at exactly 1,
  // which the equality test below relies on.
  percent = std::clamp(percent + engine().clock().deltaTime() * moveSpeed, 0.0f, 1.0f);
  if (platform::Object* left = boxLeft.get()) left->transform().localPosition(platform::Lerp(oriLeftBoxPos, localLeftPos, percent));
  if (platform::Object* right = boxRight.get())
    right->transform().localPosition(platform::Lerp(oriRightBoxPos, localRightPos, percent));
  if (percent == 1.0f) object().scene().Destroy(*this);
}

}  // namespace velmo

/*
 * Draws the lateral spot and the chance to swing once, at set-up, then sets the yaw each frame as
 * a function of the clock.
 */
#include "track/SetupPosAndRotate.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo {

float SetupPosAndRotate::PingPong(float t, float length) {
  if (length <= 0) return 0;
  const float period = 2 * length;
  // floor keeps r in range for a negative t as well: t = -10 with length 40 gives a period of 80,
  // r = 70 and a result of 10.
  const float r = t - period * std::floor(t / period);
  return length - std::fabs(r - length);
}

void SetupPosAndRotate::OnSetUp() {
  platform::Random& random = engine().random();
  if (GameManager* gm = GameManager::Instance()) {
    if (setLocalPosX) {
      platform::Vec3 p = transform().localPosition();
      p.x = random.Range(gm->moveXMin, gm->moveXMax);
      transform().localPosition(p);
    }
    if (checkRotate && gm->rateRotate >= static_cast<float>(random.Range(0, 100))) allowRotatePingPong = true;
  } else if (checkRotate) {
    // Without a game manager there is no rate to draw against, so the swing is certain.
    allowRotatePingPong = true;
  }
  if (!allowRotatePingPong) object().scene().Destroy(*this);
}

void SetupPosAndRotate::OnFrame() {
  if (GameManager* gm = GameManager::Instance(); gm && gm->state() == GameManager::State::Pause) return;
  const float t = static_cast<float>(engine().clock().time());
  // Subtracting maxAngle centres the swing: with 20, the 0 to 40 from PingPong becomes -20 to 20
  // degrees, and at speed 35 a full cycle of 80 takes about 2.3 s.
  transform().localEulerAngles({0, PingPong(t * speed, 2 * maxAngle) - maxAngle, 0});
}

}  // namespace velmo

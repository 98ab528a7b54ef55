#include "track/AutoRotateAround.h"

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"

namespace velmo {

void AutoRotateAround::OnSetUp() { rotation = transform().eulerAngles(); }

void AutoRotateAround::OnFrame() {
  // A decoration nothing collides with (no collider on it or below it) turns
  // only for the eye.
  if (!engine().drawsFrames() && !transform().watched()) return;
  alpha = speed * engine().clock().deltaTime();
  // Only the step is wrapped: a long stall adds its remainder, the angle itself grows freely.
  const float step = std::fmod(alpha, 360.0f);
  switch (axis) {
    case AXIS::X: rotation.x += step; break;
    case AXIS::Y: rotation.y += step; break;
    case AXIS::Z: rotation.z += step; break;
  }
  transform().rotation(platform::Quat::Euler(rotation));
}

}  // namespace velmo

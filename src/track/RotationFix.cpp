/*
 * Switches the object on with a given world rotation and rewrites that rotation each frame, until
 * a delayed HideSelf, reached by name through CallNamed, switches it off.
 */
#include "track/RotationFix.h"

#include "platform/scene/Object.h"

namespace velmo {

void RotationFix::OnCreate() { rotation = transform().rotation(); }

void RotationFix::FreezeRotation(platform::Quat worldRotation) {
  object().SetActive(true);
  fixedRotation = true;
  rotation = worldRotation;
  // Drops the hide still pending from an earlier call, which would cut this showing short.
  CancelInvoke();
  Invoke("HideSelf", showDuration);
}

void RotationFix::HideSelf() {
  object().SetActive(false);
  fixedRotation = false;
}

void RotationFix::OnFrame() {
  if (fixedRotation) transform().rotation(rotation);
}

void RotationFix::CallNamed(std::string_view name) {
  if (name == "HideSelf")
    HideSelf();
  else
    platform::Component::CallNamed(name);
}

}  // namespace velmo

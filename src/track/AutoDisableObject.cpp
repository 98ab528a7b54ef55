/*
 * Schedules Act by its name on each enabling; CallNamed turns that name back into the call, so the
 * two strings must match.
 */
#include "track/AutoDisableObject.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo {

void AutoDisableObject::OnEnable() { Invoke("Act", delay); }

void AutoDisableObject::Act() {
  if (destroy)
    object().scene().Destroy(object());
  else
    object().SetActive(false);
}

void AutoDisableObject::CallNamed(std::string_view name) {
  if (name == "Act")
    Act();
  else
    platform::Component::CallNamed(name);
}

}  // namespace velmo

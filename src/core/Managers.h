#pragma once
// How the game finds its managers: the scene's registry (platform/scene/Registry.h),
// which a manager enters when it is created and leaves when it is destroyed.
// Asking for one that is not there is a wiring fault: it is logged as an error
// the first time and the caller gets null.

#include <string>
#include <typeinfo>

#include "platform/app/Engine.h"
#include "platform/log/TypeName.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace velmo {

template <class T>
T* FindManager() {
  platform::Engine* engine = platform::Engine::Current();
  if (!engine) return nullptr;
  platform::Registry& registry = engine->scene().registry();
  if (T* found = registry.Find<T>()) return found;
  if (registry.FirstMiss<T>())
    engine->log().Error(platform::TypeName(typeid(T)) + ".Instance: there is no " + platform::TypeName(typeid(T)) +
                        " in the scene");
  return nullptr;
}

// The manager enters the registry of its own scene.
template <class T>
void EnterManager(T& manager) {
  manager.object().scene().registry().Enter(manager);
}

}  // namespace velmo

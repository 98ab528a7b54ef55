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

// The miss, out of the way of the lookup that every frame makes many times.
template <class T>
[[gnu::noinline, gnu::cold]] T* ManagerMissing(platform::Engine& engine) {
  if (engine.scene().registry().FirstMiss<T>())
    engine.log().Error(platform::TypeName(typeid(T)) + ".Instance: there is no " + platform::TypeName(typeid(T)) +
                       " in the scene");
  return nullptr;
}

template <class T>
T* FindManager() {
  platform::Engine* engine = platform::Engine::Current();
  if (!engine) return nullptr;
  if (T* found = engine->scene().registry().Find<T>()) return found;
  return ManagerMissing<T>(*engine);
}

// The manager enters the registry of its own scene.
template <class T>
void EnterManager(T& manager) {
  manager.object().scene().registry().Enter(manager);
}

}  // namespace velmo

#pragma once
// Base of a component type T of which one instance lives for the whole
// process. Every T marks its object to survive scene loads when it is
// created; a later T (one that a reloaded scene brings again) destroys its
// own whole object and leaves the kept one in place.
//
//   class CrossAndroidMgr : public SingletonMono<CrossAndroidMgr> { ... };
//
// A T that overrides OnCreate calls SingletonMono<T>::OnCreate() first.

#include <typeindex>

#include "core/CurrentEngine.h"
#include "core/ProcessState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo {

template <class T>
class SingletonMono : public platform::ComponentOf<T> {
 public:
  // The kept instance; when there is none (or it was destroyed), the scene's
  // active T, else a new T on the object "GameMgr", else on a new object "mgr".
  static T* Instance() {
    if (T* kept = instance()) return kept;
    platform::Scene& scene = CurrentEngine().scene();
    T* found = scene.FindObjectOfType<T>();
    if (!found) {
      platform::Object* host = scene.Find("GameMgr");
      if (!host) host = &scene.CreateObject("mgr");
      found = &host->template AddComponent<T>();
    }
    slot() = found;
    return found;
  }

  void OnCreate() override {
    platform::Object& own = this->object();
    own.scene().KeepAcrossLoads(own);
    T* kept = instance();
    if (!kept)
      slot() = static_cast<T*>(this);
    else if (kept != this)
      own.scene().Destroy(own);
  }

 private:
  static T* instance() { return static_cast<T*>(slot().get()); }
  static platform::Ref<platform::Component>& slot() {
    return ProcessState::current.singletons[std::type_index(typeid(T))];
  }
};

}  // namespace velmo

#pragma once
// Base of a component type T of which one instance lives for the whole
// process. Every T marks its object to survive scene loads when it is
// created; a later T (one that a reloaded scene brings again) destroys its
// own whole object and leaves the kept one in place. The kept one is the T
// in the scene's registry, which a kept object stays in across loads.
//
//   class CrossAndroidMgr : public SingletonMono<CrossAndroidMgr> { ... };
//
// A T that overrides OnCreate calls SingletonMono<T>::OnCreate() first.

#include "core/CurrentEngine.h"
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
    platform::Scene& scene = CurrentEngine().scene();
    if (T* kept = scene.registry().Find<T>()) return kept;
    T* found = scene.FindObjectOfType<T>();
    if (!found) {
      platform::Object* host = scene.Find("GameMgr");
      if (!host) host = &scene.CreateObject("mgr");
      found = &host->template AddComponent<T>();
    }
    scene.registry().Enter(*found);
    return found;
  }

  void OnCreate() override {
    platform::Object& own = this->object();
    platform::Scene& scene = own.scene();
    scene.KeepAcrossLoads(own);
    T* kept = scene.registry().Find<T>();
    if (!kept)
      scene.registry().Enter(static_cast<T&>(*this));
    else if (kept != this)
      scene.Destroy(own);
  }
};

}  // namespace velmo

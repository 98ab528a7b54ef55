#pragma once
// A scene search for a component type that the core names but does not
// define (the ball, the camera follower): the module that defines the type
// installs the search once, before the first scene loads,
//
//   SceneLookup<BallController>::Install();
//
// and the core finds the scene's active instance through Find. Until a search
// is installed Find yields null, as a search of a scene without one would.

#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace velmo {

template <class T>
class SceneLookup {
 public:
  static void Install() {
    find_ = [](platform::Scene& scene) { return platform::Ref<T>(scene.FindObjectOfType<T>()); };
  }
  static bool installed() { return find_ != nullptr; }
  static platform::Ref<T> Find(platform::Scene& scene) { return find_ ? find_(scene) : platform::Ref<T>(); }

 private:
  static inline platform::Ref<T> (*find_)(platform::Scene&) = nullptr;
};

}  // namespace velmo

#pragma once
// A behaviour attached to one object. Every hook is optional; the frame loop
// (platform/app/FrameLoop.cpp) documents when each one runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>

#include "platform/scene/Handles.h"
#include "platform/scene/Ref.h"

namespace velmo::platform {

class Object;
class Transform;
class Engine;
class Routine;
struct Collider;
struct Collision;

// One address per component type, to tell a type exactly without a cast search.
template <class T>
inline constexpr char kComponentTypeKey = 0;

// The per-frame hooks; the frame loop calls each only on types that override it.
enum FrameHook : uint8_t {
  kHookPhysicsStep = 1,
  kHookFrame = 2,
  kHookLateFrame = 4,
  kEveryFrameHook = kHookPhysicsStep | kHookFrame | kHookLateFrame,
};

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void enabled(bool on);
  // Enabled, on an object active in the hierarchy, and not a template.
  bool isActiveAndEnabled() const;
  bool IsSetUp() const { return setUp_; }

  // Hooks.
  // Runs once, when the component is added to an object that is active in the
  // hierarchy, or when its template copy is made. On an object that is inactive
  // at that moment it waits and runs the first time the object becomes active
  // (screens built hidden rely on this); a component whose object is never
  // shown never runs it, and then gets no OnDestroy either. Templates never run it.
  // While a scene is built, every object of it exists before the first OnCreate.
  virtual void OnCreate() {}
  // Once, at the start of the first frame in which the component is active and enabled.
  virtual void OnSetUp() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnDestroy() {}

  // Copies for Instantiate; ComponentOf<> provides it. Ref fields need
  // nothing more: the copy's Refs into the template are pointed into the copy.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Makes this component again as a copy of `original` (of the same type), in
  // its own storage: what Clone would make, without asking the heap. For a
  // pooled copy that is used again (Scene::Reuse); ComponentOf<> provides it,
  // and a copy holding a type that does not is made anew instead.
  virtual bool Rebuildable() const { return false; }
  virtual void RebuildFrom(const Component& original);
  // Which of the per-frame hooks this type overrides; ComponentOf<> works it
  // out at compile time, any other type is called for all of them.
  virtual uint8_t FrameHooksOfType() const { return kEveryFrameHook; }
  // True for a type whose per-frame hooks change only what is drawn: the
  // frame calls them only while a renderer draws the engine's frames.
  virtual bool FrameHooksOnlyWhenDrawn() const { return false; }
  // The most derived type's key; ComponentOf<> provides it.
  virtual const void* TypeKey() const { return nullptr; }
  // This component as a collider, or null: the physics asks it of every
  // component of an object that moved, where a dynamic_cast costs too much.
  virtual Collider* AsCollider() { return nullptr; }
  Component* AsComponent() final { return this; }
  // Runs the operation called `name` for delayed calls by name; unknown names throw.
  virtual void CallNamed(std::string_view name);

  // Routines (C++20 coroutines). Starting one runs its first step at once; on an
  // object that is not active in the hierarchy it is refused with a logged error.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  // Delayed calls by name, in game seconds.
  void Invoke(std::string_view name, float seconds);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // A short label for log lines: "ObjectName/TypeName".
  std::string Describe() const;
  // Runs fn; a throw is logged as a failure of this component's `hook` and goes no further.
  // Returns false when fn threw. Any callable: the hooks of every frame pass
  // through here, and a std::function would cost each call a wrapper.
  template <class Fn>
  bool Guard(const char* hook, Fn&& fn) {
    try {
      fn();
      return true;
    } catch (...) {
      Failed(hook);
      return false;
    }
  }

 private:
  friend class Object;
  friend class Scene;
  // Logs the exception being handled as a failure of `hook`; called from a catch.
  void Failed(const char* hook);
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool setUp_ = false;
  bool destroyed_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool queuedSetUp_ = false;
  uint8_t frameHooks_ = kEveryFrameHook;
  bool drawnOnly_ = false;  // FrameHooksOnlyWhenDrawn, read once it is attached
  size_t sceneIndex_ = 0;
  uint32_t poolSlot_ = kNoPoolSlot;  // its place in a pooled copy, when it was made as part of one
  // The scene's lists of a type it was entered in, a bit for each by the
  // list's slot modulo 32: a flush works through only those its destroyed
  // components may be in.
  uint32_t typeLists_ = 0;
  static constexpr uint32_t kNoPoolSlot = UINT32_MAX;
};

// Base to derive components from: gives the copy that Instantiate needs.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  using ComponentType = Derived;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  bool Rebuildable() const override { return true; }
  void RebuildFrom(const Component& original) override {
    auto* self = static_cast<Derived*>(this);
    const auto& from = static_cast<const Derived&>(original);
    std::destroy_at(self);
    std::construct_at(self, from);
  }
  const void* TypeKey() const override { return &kComponentTypeKey<Derived>; }
  // A hook the type overrides has a member pointer of a class below Component.
  uint8_t FrameHooksOfType() const override {
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::OnPhysicsStep), void (Component::*)()>) hooks |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&Derived::OnFrame), void (Component::*)()>) hooks |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&Derived::OnLateFrame), void (Component::*)()>) hooks |= kHookLateFrame;
    return hooks;
  }
};

}  // namespace velmo::platform

#pragma once
// The objects of the loaded scene, the templates, and the searches over them.
// The Scene owns every object; destruction is deferred to the end of the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace velmo::platform {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  HandleTable& handles() { return handles_; }

  Object& CreateObject(std::string name, Object* parent = nullptr);
  // A dormant object tree that Instantiate copies; it survives scene loads and
  // its components run no hooks.
  Object& CreateTemplate(std::string name, Object* parent = nullptr);

  Object& Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
  Object& Instantiate(const Object& original, Object* parent);  // keeps the original's local pose

  // Takes effect at the end of the frame; the object's components get OnDisable
  // and OnDestroy then, and every Ref to them reads null.
  void Destroy(Object& object);
  void Destroy(Component& component);
  // Keeps the object's root across scene loads.
  void KeepAcrossLoads(Object& object);

  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (c && c->isActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out) const {
    for (Component* c : components_)
      if (c && c->isActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  // First active object with this name.
  Object* Find(std::string_view name) const;
  void FindWithTag(std::string_view tag, std::vector<Object*>& out) const;

  size_t objectCount() const { return objects_.size(); }
  const std::vector<Component*>& components() const { return components_; }

  // --- used by the frame loop ---
  // While building, OnCreate waits until the builder has made every object.
  void BeginBuild();
  void EndBuild();
  void RunSetUps();
  // A template made earlier by content code, by its root's name; null if none.
  Object* FindTemplate(std::string_view name) const;
  // Calls fn on every live, set-up, active and enabled component, in creation order.
  // A throwing hook is logged and the loop goes on.
  void ForEachActive(const char* hook, const std::function<void(Component&)>& fn);
  // The per-frame hooks: only components whose type overrides `which` are called.
  void ForEachActive(const char* hook, void (Component::*fn)(), FrameHook which);
  void FlushDestroyed();
  void UnloadAllButKept();
  // Destroys every object but the templates, running OnDestroy; for shutting down.
  void DestroyAll();
  bool HasPendingDestroy() const { return !pendingDestroy_.empty(); }
  // Runs fn(component) with the engine's guard: a throw is logged, not passed on.
  bool Guard(Component& c, const char* hook, const std::function<void()>& fn) const;

 private:
  friend class Object;
  friend class Component;
  void EnabledChanged(Component& c);
  // True while a scene is built or a tree copied: activation waits for the end of it.
  bool Deferring() const { return building_ || deferDepth_ > 0; }
  void Register(Object& object);
  void ComponentAttached(Component& c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void ObjectActivated(Object& object);
  void ObjectDeactivated(Object& object);
  Object& CopyTree(const Object& original, Object* parent, RefRemap& remap, std::vector<Object*>& made);
  void DestroyNow(Object& object);
  // Marks a component destroyed and drops it from the frame's list and its handle.
  void RetireComponent(Component& c);

  Engine* engine_;
  HandleTable handles_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::unique_ptr<Object>> templates_;
  std::vector<Component*> components_;
  std::vector<Component*> pendingSetUp_;
  std::vector<Component*> pendingCreate_;
  std::vector<Object*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  bool building_ = false;
  int deferDepth_ = 0;  // > 0 while Instantiate copies a tree: OnCreate waits for the whole copy
  bool hasNullComponents_ = false;
};

}  // namespace velmo::platform

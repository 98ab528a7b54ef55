#pragma once
// The objects of the loaded scene, the templates, and the searches over them.
// The Scene owns every object; destruction is deferred to the end of the frame.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace velmo::platform {

class Engine;
class RefRemap;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  HandleTable& handles() { return handles_; }
  // The scene's managers, found by type.
  Registry& registry() { return registry_; }
  const Registry& registry() const { return registry_; }

  Object& CreateObject(std::string name, Object* parent = nullptr);
  // A dormant object tree that Instantiate copies; it survives scene loads and
  // its components run no hooks.
  Object& CreateTemplate(std::string name, Object* parent = nullptr);

  Object& Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
  Object& Instantiate(const Object& original, Object* parent);  // keeps the original's local pose
  // A copy like Instantiate's that is kept whole when it is destroyed: the next
  // Reuse of the same original makes it again in the same storage, and it then
  // starts as a new copy does (Refs to its last use read null, its components
  // are copied from the original's again and run OnCreate, OnEnable and OnSetUp).
  // Parts of it destroyed on their own come back with it. A kept copy that no
  // longer matches its original, or part of which went elsewhere, is dropped
  // and a new copy made.
  Object& Reuse(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
  // Makes spare copies of original, out of the scene, until it has `copies`
  // in all (in use or waiting): the first that many Reuses of it at once then
  // take no new storage. A spare made this way runs no hook and takes no handle
  // until a Reuse wakes it. For loading, before play needs them.
  void Reserve(const Object& original, size_t copies);
  // Copies waiting to be used again, over every original.
  size_t spareCopies() const;

  // Takes effect at the end of the frame; the object's components get OnDisable
  // and OnDestroy then, and every Ref to them reads null.
  void Destroy(Object& object);
  void Destroy(Component& component);
  // Keeps the object's root across scene loads.
  void KeepAcrossLoads(Object& object);

  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : Candidates<T>())
      if (c && ActiveAndEnabled(*c)) return As<T>(c);
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out) const {
    for (Component* c : Candidates<T>())
      if (c && ActiveAndEnabled(*c)) out.push_back(As<T>(c));
  }
  // Every scene component that is a T, active or not (destroyed ones until the
  // end of the frame's destruction), in creation order. Once
  // asked for, the list is kept up to date as components come and go, so a
  // search made every frame walks the few matches instead of casting every
  // component. The reference holds until a component is added or destroyed.
  template <class T>
  const std::vector<Component*>& ComponentsOfType() const {
    TypeMatches& matches = MatchesSlot(scene_detail::TypeSlot<T>());
    if (!matches.isA) {
      matches.isA = [](const Component& c) {
        if constexpr (std::is_same_v<T, Component>)
          return true;
        else if constexpr (HasOwnTypeKey<T>)
          return c.TypeKey() == &kComponentTypeKey<T>;
        else
          return dynamic_cast<const T*>(&c) != nullptr;
      };
      for (Component* c : components_)
        if (c && matches.isA(*c)) EnterTypeList(matches, scene_detail::TypeSlot<T>(), *c);
    }
    return matches.components;
  }
  // First active object with this name.
  Object* Find(std::string_view name) const;
  void FindWithTag(std::string_view tag, std::vector<Object*>& out) const;

  size_t objectCount() const { return objects_.size() - objectGaps_; }
  // Every object, templates included, in the order they were made. Read from
  // an OnDestroy, OnDisable or OnAppPause, the list may hold nulls where
  // objects went, as their places wait to be closed until that is over.
  const std::vector<std::unique_ptr<Object>>& objects() const {
    CloseGaps();
    return objects_;
  }
  // Every scene component in the order they were made; the same holds.
  const std::vector<Component*>& components() const {
    CloseGaps();
    return components_;
  }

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
  // The per-frame hooks: only components whose type overrides `which` are
  // called. The hook is a template argument, so each call is a plain virtual
  // one; FrameLoop.cpp's three are the ones made.
  template <void (Component::*Hook)()>
  void ForEachActive(const char* hook, FrameHook which);
  // Whether anything was destroyed.
  bool FlushDestroyed();
  // The engine's frames began or stopped being drawn: the hooks of types that
  // only change what is drawn (Component::FrameHooksOnlyWhenDrawn) follow.
  void DrawingChanged();
  void UnloadAllButKept();
  // Destroys every object but the templates, running OnDestroy; for shutting down.
  void DestroyAll();
  bool HasPendingDestroy() const { return !pendingDestroy_.empty(); }
  // The watched transforms (Transform::Watch) that moved, or whose object
  // changed layer, since the last call, each once; they go into out (emptied
  // first) and leave the scene's list.
  void TakeMoved(std::vector<Transform*>& out);
  // Runs fn(component) with the engine's guard: a throw is logged, not passed on.
  template <class Fn>
  static bool Guard(Component& c, const char* hook, Fn&& fn) {
    return c.Guard(hook, std::forward<Fn>(fn));
  }

 private:
  friend class Object;
  friend class Component;
  friend class Transform;
  // Component::isActiveAndEnabled, read in place: the finds and hook walks of
  // every frame ask it of every component they pass.
  static bool ActiveAndEnabled(const Component& c) {
    return c.enabled_ && !c.destroyed_ && c.object_ && c.object_->activeInHierarchy();
  }
  // Whether a component's hooks run now: set up, active and enabled, its object not on its way out.
  static bool TakesHooks(const Component& c) { return c.setUp_ && ActiveAndEnabled(c) && !c.object_->destroyPending_; }
  void EnabledChanged(Component& c);
  // Puts a component into the per-frame hook lists of its type, or takes it
  // out, as it is now set up, enabled and on an active object or not; called
  // on every change of those three.
  void HookListsChanged(Component& c);
  // True while a scene is built or a tree copied: activation waits for the end of it.
  bool Deferring() const { return building_ || deferDepth_ > 0; }
  void Register(Object& object);
  void ComponentAttached(Component& c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void ObjectActivated(Object& object);
  void ObjectDeactivated(Object& object);
  // Tag, layer, active flag and local pose: what a copy takes of each object as it is.
  static void CopyOwnState(const Object& original, Object& copy);
  // A copy of a component whose Refs are noted in the remap's log, and the pair in the remap.
  static std::unique_ptr<Component> CloneMapped(const Component& original, RefRemap& remap);
  // `pool`, when given, notes every part made as a part of that pooled copy.
  Object& CopyTree(const Object& original, Object* parent, RefRemap& remap, std::vector<Object*>& made,
                   PooledCopy* pool);
  // CopyTree's work on a pooled copy's parked parts, taken in the order CopyTree made them.
  Object& ReviveTree(const Object& original, Object* parent, RefRemap& remap, PooledCopy& pool, size_t& nextObject,
                     size_t& nextComponent);
  // A pooled copy's parts made from the original's and parked at once, in the order CopyTree makes them.
  void ParkedTree(const Object& original, PooledCopy& pool, RefRemap& remap);
  // Whether the original still has the shape the pooled copy was made from.
  static bool Matches(const Object& original, const PooledCopy& pool, size_t& nextObject, size_t& nextComponent);
  // A pooled copy waiting for `original`, whole and matching; null when there is none.
  PooledCopy* TakeSpare(const Object& original);
  // Frees a pooled copy's parked parts; parts still in the scene become plain objects.
  void Drop(PooledCopy& pool);
  // Hands a destroyed part of a pooled copy to it instead of freeing it.
  void Park(std::unique_ptr<Object> object);
  void Park(Object& object, Component& component);
  // The waiting copies of one original; made empty when it has none yet.
  struct Spares;
  Spares& SparesOf(const Object& original);
  void DestroyNow(Object& object);
  // Marks a component destroyed and drops it from the frame's list and its handle.
  void RetireComponent(Component& c);
  // Drops a component freed before the end-of-flush clean-up from the hook and type lists.
  void ForgetInLists(Component& c);
  // Closes the places emptied in the lists of objects and components, giving
  // each after them its new place; not while a walk of them or a flush is
  // under way (gapsHeld_), when they wait.
  void CloseGaps() const;
  // Whether enough places are empty that closing them now pays.
  bool ManyGaps() const { return componentGaps_ * 4 > components_.size() || objectGaps_ * 4 > objects_.size(); }
  // What a search for T looks through, in creation order: every component is
  // one, so a search for any component walks the scene's own list (with the
  // places of those destroyed this frame empty) rather than keeping a copy of
  // it that every flush would have to work through.
  template <class T>
  const std::vector<Component*>& Candidates() const {
    if constexpr (std::is_same_v<T, Component>)
      return components_;
    else
      return ComponentsOfType<T>();
  }
  // A component known to be a T: a component type is reached without a cast
  // search, an interface (a second base) needs the cross-cast.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
  // The per-frame hooks by slot: kHookPhysicsStep 0, kHookFrame 1, kHookLateFrame 2.
  static constexpr size_t kFrameHookCount = 3;
  static constexpr uint8_t HookBit(size_t slot) { return static_cast<uint8_t>(1u << slot); }
  static constexpr size_t HookSlot(FrameHook hook) { return hook == kHookPhysicsStep ? 0 : hook == kHookFrame ? 1 : 2; }
  struct TypeMatches {
    bool (*isA)(const Component&) = nullptr;  // null until the type is first asked for
    std::vector<Component*> components;
  };
  TypeMatches& MatchesSlot(size_t slot) const {
    return slot < typeMatches_.size() ? typeMatches_[slot] : GrowMatches(slot);
  }
  TypeMatches& GrowMatches(size_t slot) const;
  static uint32_t TypeListBit(size_t slot) { return 1u << (slot % 32); }
  static void EnterTypeList(TypeMatches& matches, size_t slot, Component& c) {
    matches.components.push_back(&c);
    c.typeLists_ |= TypeListBit(slot);
  }

  Engine* engine_;
  HandleTable handles_;
  Registry registry_;
  // Declared before the objects, which leave it as they go.
  std::vector<Transform*> moved_;
  // objects_ and components_ keep the places of what was destroyed, null,
  // until enough of them are empty (or the lists are read from outside): the
  // destruction of a gem or a piece then costs nothing for everything made
  // after it. A place stays what it was until then.
  mutable std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::unique_ptr<Object>> templates_;
  mutable std::vector<Component*> components_;
  // components_ narrowed, for each per-frame hook, to those of a type that
  // overrides it and that are set up, enabled and on an active object, in the
  // same order; those destroyed stay until the end-of-frame flush. A frame walks
  // these rather than skipping every hidden screen and idle piece part.
  std::array<std::vector<Component*>, kFrameHookCount> hooked_;
  // Changes to each of hooked_, so a walk knows when a hook has moved its list.
  std::array<uint64_t, kFrameHookCount> hookedEdits_{};
  std::vector<Component*> pendingSetUp_;
  std::vector<Component*> pendingCreate_;
  std::vector<Object*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<Object*> destroyWalk_;  // Destroy's walk down the tree, kept between calls
  std::vector<Component*> flushComponents_;  // what FlushDestroyed works through, kept between flushes
  std::vector<Object*> flushObjects_;
  bool building_ = false;
  int deferDepth_ = 0;  // > 0 while Instantiate copies a tree: OnCreate waits for the whole copy
  // The first empty place in components_ and how many there are; kNoneEmptied when none is.
  static constexpr size_t kNoneEmptied = SIZE_MAX;
  mutable size_t firstEmptied_ = kNoneEmptied;
  mutable size_t componentGaps_ = 0;
  // The same for objects_.
  mutable size_t firstGone_ = kNoneEmptied;
  mutable size_t objectGaps_ = 0;
  // The first place of a component destroyed since the last flush, where the
  // narrower lists start to hold destroyed ones.
  size_t firstRetired_ = kNoneEmptied;
  // The type lists (Component::typeLists_) of the components destroyed since
  // the last flush, and whether a template went: only those are looked through.
  uint32_t retiredTypeLists_ = 0;
  bool templateGone_ = false;
  // The places of the objects destroyed in this flush, freed or parked at its end.
  std::vector<size_t> goneObjects_;
  int gapsHeld_ = 0;
  mutable std::vector<TypeMatches> typeMatches_;  // by scene_detail::TypeSlot
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  // Copies original under parent, placed at pose (world) when given, then wakes the copy.
  // With a pool: into it when it is new (empty), else from its parked parts.
  Object& Copy(const Object& original, Object* parent, const Pose* pose, PooledCopy* pool = nullptr);
  struct CopyScratch;
  std::vector<std::unique_ptr<CopyScratch>> copyScratch_;  // by deferDepth_
  // The copy lists of the depth of copying under way, made on first use.
  CopyScratch& ScratchHere();
  std::vector<std::unique_ptr<std::vector<Component*>>> wakeLists_;  // the components a copy wakes, by wakeDepth_
  size_t wakeDepth_ = 0;
  std::vector<std::unique_ptr<PooledCopy>> pools_;  // every pooled copy, in the scene or waiting
  struct Spares {
    const Object* original;
    std::vector<PooledCopy*> copies;  // whole copies out of the scene, the last parked last
  };
  std::vector<Spares> spares_;
};

}  // namespace velmo::platform

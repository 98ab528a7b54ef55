#pragma once
// A scene object: name, tag, physics layer, active flag, parent, children,
// transform and components. Objects are made and owned by the Scene.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace velmo::platform {

class Scene;
struct PooledCopy;

// A final component type that states its type through ComponentOf<itself>.
template <class T>
concept HasOwnTypeKey = std::is_final_v<T> && requires { typename T::ComponentType; } &&
                        std::is_same_v<typename T::ComponentType, T>;

class Object final : public Tracked {
 public:
  Object(Scene& scene, std::string name);
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void layer(int l) {
    layer_ = l;
    if (transform_.watched_) transform_.NoteChanged();
  }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date on every change of an active flag or a parent, because the
  // frame loop asks it of every component in every phase.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool isTemplate() const { return isTemplate_; }
  bool isPersistent() const;
  bool isDestroyed() const { return destroyPending_; }

  Object* parent() const { return parent_; }
  // Re-parents, keeping the world pose when keepWorld is true. Throws
  // std::invalid_argument when the new parent is this object or lies below it.
  void SetParent(Object* parent, bool keepWorld = true);
  const std::vector<Object*>& children() const { return children_; }
  // Direct child by name, or a slash path of names ("Body/End").
  Object* FindChild(std::string_view path) const;
  Object* root();

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      // Nothing derives from a final type, so its own key says it all.
      if constexpr (HasOwnTypeKey<T>) {
        if (c->TypeKey() == &kComponentTypeKey<T> && !c->destroyed_) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
        return t;
      }
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy() && !isTemplate_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Object* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy() && !isTemplate_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (Object* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  void PropagateActive(bool wasActive);
  // Recomputes activeInHierarchy for this object and everything below it.
  void RefreshActive();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool isTemplate_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool activeInHierarchy_ = true;
  // Its place in the scene's list of objects while it is there (not a template's).
  size_t sceneIndex_ = SIZE_MAX;
  // The pooled copy this object was made as part of (Scene::Reuse), and its place in it.
  PooledCopy* pool_ = nullptr;
  uint32_t poolSlot_ = 0;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

}  // namespace velmo::platform

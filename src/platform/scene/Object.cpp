/*
 * Keeps the object tree and each object's cached active state in step, and tells the scene what
 * follows from a change. SetActive and SetParent note the old state, make the change, let
 * RefreshActive recompute the subtree, then have PropagateActive report a difference, which is
 * where the scene wakes or disables components.
 */
#include "platform/scene/Object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Scene.h"

namespace velmo::platform {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() {
  // moved_ holds plain pointers, so a listed transform must leave it before its storage goes.
  if (transform_.listed_) std::erase(scene_->moved_, &transform_);
}

void Object::RefreshActive() {
  const bool was = activeInHierarchy_;
  // Reads the parent's cached flag, so a parent must be refreshed before its children; the
  // recursion below keeps that order.
  activeInHierarchy_ = !isTemplate_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (was != activeInHierarchy_)
    for (const auto& c : components_)
      if (c->setUp_) scene_->HookListsChanged(*c);
  for (Object* child : children_) child->RefreshActive();
}

bool Object::isPersistent() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void Object::SetActive(bool on) {
  if (on == activeSelf_) return;
  bool was = activeInHierarchy();
  activeSelf_ = on;
  RefreshActive();
  PropagateActive(was);
}

void Object::PropagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  if (now)
    scene_->ObjectActivated(*this);
  else
    scene_->ObjectDeactivated(*this);
}

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_) return;
  // Walks up from the new parent before anything is changed, so a throw leaves the tree as it was.
  for (const Object* p = parent; p; p = p->parent_)
    if (p == this)
      throw std::invalid_argument("cannot put \"" + name_ + "\" under \"" + parent->name_ +
                                  "\": it is that object or one of its parents");
  // The world pose has to be read while the old parent is still linked.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  bool was = activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // The new parents of a watched transform are watched too, so that their moves are seen.
  if (parent_ && transform_.watched_) parent_->transform_.Watch();
  if (keepWorld) transform_.SetPositionAndRotation(pos, rot);
  transform_.Touch();
  RefreshActive();
  // CreateObject marks a new object as a template while its cached flag is still true; without
  // this test the scene would be told of a deactivation.
  if (!isTemplate_) PropagateActive(was);
}

Object* Object::FindChild(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    // The first live match is final: with two children named "Body", "Body/End" is looked for only
    // under the first. An empty path gives this object itself.
    for (Object* c : at->children_)
      if (c->name_ == part && !c->destroyPending_) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

void Object::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.object_ = this;
  components_.push_back(std::move(c));
  // Comes last because the scene may run OnCreate at once, which needs the owner set and the
  // component in the list.
  scene_->ComponentAttached(ref);
}

}  // namespace velmo::platform

#include "platform/scene/Scene.h"

#include <algorithm>
#include <atomic>

#include "platform/app/Engine.h"
#include "platform/scene/PooledCopy.h"
#include "platform/scene/RefRemap.h"

namespace velmo::platform {
namespace {
constexpr int kUnloadPasses = 8;
}  // namespace

size_t scene_detail::NextTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

Scene::TypeMatches& Scene::GrowMatches(size_t slot) const {
  typeMatches_.resize(slot + 1);
  return typeMatches_[slot];
}

struct Scene::CopyScratch {
  RefRemap remap;
  std::vector<Object*> made;
};

Scene::Scene(Engine& engine) : engine_(&engine) {
  components_.reserve(1024);
  for (auto& hooked : hooked_) hooked.reserve(256);
  pendingSetUp_.reserve(256);
  pendingDestroy_.reserve(64);
  destroyWalk_.reserve(64);
  // FlushDestroyed swaps these with the pending lists: both sides need room.
  flushObjects_.reserve(64);
  pendingComponentDestroy_.reserve(64);
  flushComponents_.reserve(64);
  goneObjects_.reserve(64);
  moved_.reserve(256);
}

Scene::~Scene() {
  DestroyAll();
  templates_.clear();
}

void Scene::Register(Object& object) { object.Track(handles_); }

void Scene::TakeMoved(std::vector<Transform*>& out) {
  out.clear();
  out.swap(moved_);
  for (Transform* t : out) t->listed_ = false;
}

Object& Scene::CreateObject(std::string name, Object* parent) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& o = *objects_.back();
  o.sceneIndex_ = objects_.size() - 1;
  Register(o);
  if (parent) {
    o.isTemplate_ = parent->isTemplate_;
    o.SetParent(parent, false);
  }
  return o;
}

Object& Scene::CreateTemplate(std::string name, Object* parent) {
  templates_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& o = *templates_.back();
  o.isTemplate_ = true;
  o.RefreshActive();
  Register(o);
  if (parent) o.SetParent(parent, false);
  return o;
}

Object* Scene::FindTemplate(std::string_view name) const {
  for (auto& t : templates_)
    if (!t->parent_ && t->name_ == name) return t.get();
  return nullptr;
}

void Scene::ComponentAttached(Component& c) {
  c.Track(handles_);
  c.frameHooks_ = c.FrameHooksOfType();
  c.drawnOnly_ = c.FrameHooksOnlyWhenDrawn();
  Object& o = c.object();
  if (o.isTemplate_) return;  // dormant until copied
  c.sceneIndex_ = components_.size();
  components_.push_back(&c);
  for (size_t slot = 0; slot < typeMatches_.size(); ++slot)
    if (TypeMatches& m = typeMatches_[slot]; m.isA && m.isA(c)) EnterTypeList(m, slot, c);
  if (Deferring())
    pendingCreate_.push_back(&c);
  else if (o.activeInHierarchy())
    Activate(c);
}

void Scene::Activate(Component& c) {
  if (c.destroyed_) return;
  if (!c.created_) {
    c.created_ = true;
    Guard(c, "OnCreate", [&] { c.OnCreate(); });
  }
  // OnCreate may have hidden the object or switched the component off.
  if (c.destroyed_ || !c.isActiveAndEnabled()) return;
  if (!c.enabledCalled_) {
    c.enabledCalled_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
  }
  if (!c.setUp_ && !c.queuedSetUp_) {
    c.queuedSetUp_ = true;
    pendingSetUp_.push_back(&c);
  }
}

void Scene::Deactivate(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void Scene::EnabledChanged(Component& c) {
  if (!c.object().activeInHierarchy()) return;
  HookListsChanged(c);
  if (!c.enabled_)
    Deactivate(c);
  else if (Deferring())
    pendingCreate_.push_back(&c);
  else if (c.created_)
    Activate(c);
}

void Scene::ObjectActivated(Object& object) {
  // Components of this object, then every child that is itself switched on.
  // While a build or a copy is under way, EndBuild / Instantiate activate them
  // (including objects kept from the last scene, which are not otherwise queued).
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (Deferring())
      pendingCreate_.push_back(&c);
    else if (object.activeInHierarchy())  // an earlier OnCreate or OnEnable may have hidden it again
      Activate(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i)
    if (object.children_[i]->activeInHierarchy()) ObjectActivated(*object.children_[i]);
}

void Scene::ObjectDeactivated(Object& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    Deactivate(c);
    // Hiding an object ends the routines of its components.
    if (c.created_) engine_->scheduler().StopAll(c);
  }
  // Every child, not only those still switched on: an OnDisable above may just
  // have switched one off, after the hierarchy was already marked inactive, so
  // its own hiding saw no change. Deactivate only acts on enabled components.
  for (size_t i = 0; i < object.children_.size(); ++i) ObjectDeactivated(*object.children_[i]);
}

void Scene::BeginBuild() { building_ = true; }

void Scene::EndBuild() {
  building_ = false;
  // Every object of the scene exists now; creation runs in the order they were made.
  std::vector<Component*> pending;
  pending.swap(pendingCreate_);
  for (Component* c : pending)
    if (!c->destroyed_ && c->object().activeInHierarchy()) Activate(*c);
}

void Scene::CopyOwnState(const Object& original, Object& copy) {
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform_.localPosition_ = original.transform_.localPosition_;
  copy.transform_.localRotation_ = original.transform_.localRotation_;
  copy.transform_.localScale_ = original.transform_.localScale_;
}

std::unique_ptr<Component> Scene::CloneMapped(const Component& original, RefRemap& remap) {
  std::unique_ptr<Component> clone;
  {
    RefCopyLog::Scope noting(remap.log());
    clone = original.Clone();
  }
  remap.Add(original, *clone);
  return clone;
}

Object& Scene::CopyTree(const Object& original, Object* parent, RefRemap& remap, std::vector<Object*>& made,
                        PooledCopy* pool) {
  objects_.push_back(std::make_unique<Object>(*this, original.name_));
  Object& copy = *objects_.back();
  copy.sceneIndex_ = objects_.size() - 1;
  Register(copy);
  remap.Add(original, copy);
  made.push_back(&copy);
  if (pool) {
    copy.pool_ = pool;
    copy.poolSlot_ = static_cast<uint32_t>(pool->objects.size());
    pool->objects.push_back({&copy, nullptr, 0, 0});
  }
  // A copy made under a template is part of that template: dormant like the rest of it.
  copy.isTemplate_ = parent && parent->isTemplate_;
  CopyOwnState(original, copy);
  // Sized once, rather than grown a step at a time as the copies are added.
  copy.components_.reserve(original.components_.size());
  copy.children_.reserve(original.children_.size());
  for (auto& c : original.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> clone = CloneMapped(*c, remap);
    Component& ref = *clone;
    if (pool) {
      ref.poolSlot_ = static_cast<uint32_t>(pool->components.size());
      pool->components.push_back({nullptr, &typeid(ref)});
      ++pool->objects[copy.poolSlot_].components;
    }
    copy.Attach(std::move(clone));
  }
  // Children are copied before the copy is linked to its parent, so copying an
  // object under itself or under one of its own children never meets the copy.
  for (Object* child : original.children_)
    if (!child->destroyPending_) {
      if (pool) ++pool->objects[copy.poolSlot_].children;
      CopyTree(*child, &copy, remap, made, pool);
    }
  if (parent) {
    copy.parent_ = parent;
    parent->children_.push_back(&copy);
  }
  return copy;
}

Object& Scene::Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
  // Placed before its components wake, so an effect that starts when it is
  // switched on starts where the copy stands.
  const Pose pose{position, rotation};
  return Copy(original, parent, &pose);
}

Object& Scene::Instantiate(const Object& original, Object* parent) { return Copy(original, parent, nullptr); }

Object& Scene::Reuse(const Object& original, Vec3 position, Quat rotation, Object* parent) {
  const Pose pose{position, rotation};
  // A copy made under a template is part of it and is never destroyed on its own.
  if (parent && parent->isTemplate_) return Copy(original, parent, &pose);
  PooledCopy* pool = TakeSpare(original);
  if (!pool) {
    pools_.push_back(std::make_unique<PooledCopy>());
    pool = pools_.back().get();
    pool->original = &original;
  }
  return Copy(original, parent, &pose, pool);
}

void Scene::Reserve(const Object& original, size_t copies) {
  size_t have = 0;
  for (const auto& pool : pools_) have += pool->original == &original;
  if (have >= copies) return;
  Spares& spares = SparesOf(original);
  spares.copies.reserve(spares.copies.size() + (copies - have));
  // Made as a copy is, through this depth's copy lists, so those grow here to what reviving it needs.
  RefRemap& remap = ScratchHere().remap;
  for (; have < copies; ++have) {
    pools_.push_back(std::make_unique<PooledCopy>());
    PooledCopy& pool = *pools_.back();
    pool.original = &original;
    remap.Clear();
    ParkedTree(original, pool, remap);
    spares.copies.push_back(&pool);
  }
  remap.Clear();
}

void Scene::ParkedTree(const Object& original, PooledCopy& pool, RefRemap& remap) {
  auto made = std::make_unique<Object>(*this, original.name_);
  Object& copy = *made;
  remap.Add(original, copy);
  copy.pool_ = &pool;
  copy.poolSlot_ = static_cast<uint32_t>(pool.objects.size());
  pool.objects.push_back({&copy, std::move(made), 0, 0});
  ++pool.parkedObjects;
  // The storage a revived copy fills: ReviveTree keeps these lists' capacity.
  copy.components_.reserve(original.components_.size());
  copy.children_.reserve(original.children_.size());
  for (auto& c : original.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> clone = CloneMapped(*c, remap);
    clone->object_ = &copy;  // as a part parked after use still names its object
    clone->poolSlot_ = static_cast<uint32_t>(pool.components.size());
    const Component& part = *clone;
    pool.components.push_back({std::move(clone), &typeid(part)});
    ++pool.objects[copy.poolSlot_].components;
  }
  for (Object* child : original.children_)
    if (!child->destroyPending_) {
      ++pool.objects[copy.poolSlot_].children;
      ParkedTree(*child, pool, remap);
    }
}

size_t Scene::spareCopies() const {
  size_t n = 0;
  for (const Spares& s : spares_) n += s.copies.size();
  return n;
}

PooledCopy* Scene::TakeSpare(const Object& original) {
  auto it = std::find_if(spares_.begin(), spares_.end(), [&](const Spares& s) { return s.original == &original; });
  if (it == spares_.end()) return nullptr;
  while (!it->copies.empty()) {
    PooledCopy* pool = it->copies.back();
    it->copies.pop_back();
    size_t objects = 0, components = 0;
    if (pool->Whole() && Matches(original, *pool, objects, components) && objects == pool->objects.size() &&
        components == pool->components.size())
      return pool;
    Drop(*pool);
  }
  return nullptr;
}

bool Scene::Matches(const Object& original, const PooledCopy& pool, size_t& nextObject, size_t& nextComponent) {
  if (nextObject >= pool.objects.size()) return false;
  const PooledCopy::ObjectSlot& slot = pool.objects[nextObject++];
  uint32_t components = 0, children = 0;
  for (auto& c : original.components_) {
    if (c->destroyed_) continue;
    const Component& component = *c;
    if (nextComponent >= pool.components.size() || *pool.components[nextComponent++].type != typeid(component) ||
        !component.Rebuildable())
      return false;
    ++components;
  }
  if (components != slot.components) return false;
  for (Object* child : original.children_) {
    if (child->destroyPending_) continue;
    ++children;
    if (!Matches(*child, pool, nextObject, nextComponent)) return false;
  }
  return children == slot.children;
}

void Scene::Drop(PooledCopy& pool) {
  for (PooledCopy::ObjectSlot& slot : pool.objects)
    if (!slot.parked) slot.object->pool_ = nullptr;
  std::erase_if(pools_, [&](const std::unique_ptr<PooledCopy>& p) { return p.get() == &pool; });
}

void Scene::Park(std::unique_ptr<Object> object) {
  PooledCopy& pool = *object->pool_;
  const uint32_t slot = object->poolSlot_;
  pool.objects[slot].parked = std::move(object);
  ++pool.parkedObjects;
  if (slot != 0) return;
  // The root: the copy waits for the next Reuse of its original.
  SparesOf(*pool.original).copies.push_back(&pool);
}

Scene::Spares& Scene::SparesOf(const Object& original) {
  auto it = std::find_if(spares_.begin(), spares_.end(), [&](const Spares& s) { return s.original == &original; });
  if (it == spares_.end()) it = spares_.insert(spares_.end(), Spares{&original, {}});
  return *it;
}

void Scene::Park(Object& object, Component& component) {
  auto it = std::find_if(object.components_.begin(), object.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &component; });
  object.pool_->components[component.poolSlot_].parked = std::move(*it);
  object.components_.erase(it);
}

Object& Scene::ReviveTree(const Object& original, Object* parent, RefRemap& remap, PooledCopy& pool,
                          size_t& nextObject, size_t& nextComponent) {
  PooledCopy::ObjectSlot& slot = pool.objects[nextObject++];
  Object& copy = *slot.object;
  objects_.push_back(std::move(slot.parked));
  copy.sceneIndex_ = objects_.size() - 1;
  --pool.parkedObjects;
  // Everything CopyTree gives a new object, in the same order (handles are taken as a new copy takes them).
  Register(copy);
  remap.Add(original, copy);
  copy.name_ = original.name_;
  copy.isTemplate_ = false;
  copy.persistent_ = false;
  copy.destroyPending_ = false;
  copy.parent_ = nullptr;
  copy.children_.clear();
  CopyOwnState(original, copy);
  copy.transform_.Touch();
  // Its components go back to their slots; any added during the last use go for good.
  for (std::unique_ptr<Component>& c : copy.components_)
    if (c->poolSlot_ != Component::kNoPoolSlot) pool.components[c->poolSlot_].parked = std::move(c);
  copy.components_.clear();
  for (auto& c : original.components_) {
    if (c->destroyed_) continue;
    const uint32_t at = static_cast<uint32_t>(nextComponent++);
    std::unique_ptr<Component> part = std::move(pool.components[at].parked);
    {
      RefCopyLog::Scope noting(remap.log());
      part->RebuildFrom(*c);
    }
    part->poolSlot_ = at;
    remap.Add(*c, *part);
    copy.Attach(std::move(part));
  }
  for (Object* child : original.children_)
    if (!child->destroyPending_) ReviveTree(*child, &copy, remap, pool, nextObject, nextComponent);
  if (parent) {
    copy.parent_ = parent;
    parent->children_.push_back(&copy);
  }
  return copy;
}

Scene::CopyScratch& Scene::ScratchHere() {
  // Each level of copying keeps its lists between copies, so placing a piece
  // reuses their storage.
  if (copyScratch_.size() <= static_cast<size_t>(deferDepth_)) copyScratch_.push_back(std::make_unique<CopyScratch>());
  return *copyScratch_[static_cast<size_t>(deferDepth_)];
}

Object& Scene::Copy(const Object& original, Object* parent, const Pose* pose, PooledCopy* pool) {
  CopyScratch& scratch = ScratchHere();
  RefRemap& remap = scratch.remap;
  std::vector<Object*>& made = scratch.made;
  remap.Clear();
  made.clear();
  size_t firstPending = pendingCreate_.size();
  ++deferDepth_;
  size_t nextObject = 0, nextComponent = 0;
  Object& copy = pool && !pool->objects.empty() ? ReviveTree(original, parent, remap, *pool, nextObject, nextComponent)
                                                : CopyTree(original, parent, remap, made, pool);
  if (pose) copy.transform_.SetPositionAndRotation(pose->position, pose->rotation);
  copy.RefreshActive();
  remap.RemapLogged();
  --deferDepth_;
  if (deferDepth_ == 0 && !building_) {
    // A component that wakes may copy more; each depth of waking keeps a list of its own between copies.
    if (wakeLists_.size() <= wakeDepth_) wakeLists_.push_back(std::make_unique<std::vector<Component*>>());
    std::vector<Component*>& pending = *wakeLists_[wakeDepth_];
    pending.assign(pendingCreate_.begin() + static_cast<std::ptrdiff_t>(firstPending), pendingCreate_.end());
    pendingCreate_.resize(firstPending);
    ++wakeDepth_;
    for (Component* c : pending)
      if (!c->destroyed_ && c->object().activeInHierarchy()) Activate(*c);
    --wakeDepth_;
  }
  return copy;
}

void Scene::Destroy(Object& object) {
  if (object.destroyPending_) return;
  std::vector<Object*>& stack = destroyWalk_;
  stack.assign(1, &object);
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (Object* c : o->children_) stack.push_back(c);
  }
  pendingDestroy_.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_) return;
  pendingComponentDestroy_.push_back(&component);
}

void Scene::KeepAcrossLoads(Object& object) { object.root()->persistent_ = true; }

Object* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o && o->name_ == name && !o->destroyPending_ && o->activeInHierarchy()) return o.get();
  return nullptr;
}

void Scene::FindWithTag(std::string_view tag, std::vector<Object*>& out) const {
  for (auto& o : objects_)
    if (o && o->tag_ == tag && !o->destroyPending_ && o->activeInHierarchy()) out.push_back(o.get());
}

void Scene::RunSetUps() {
  // Set-ups may create components whose own set-up follows in this same pass.
  for (size_t i = 0; i < pendingSetUp_.size(); ++i) {
    Component* c = pendingSetUp_[i];
    if (!c) continue;
    c->queuedSetUp_ = false;
    // An object already marked for destruction gets no set-up, as it gets no frames.
    if (c->destroyed_ || c->setUp_ || !c->isActiveAndEnabled() || c->object_->destroyPending_) continue;
    c->setUp_ = true;
    HookListsChanged(*c);
    c->Guard("OnSetUp", [c] { c->OnSetUp(); });
  }
  pendingSetUp_.clear();
}

template <void (Component::*Hook)()>
void Scene::ForEachActive(const char* hook, FrameHook which) {
  static_assert(HookBit(HookSlot(kHookPhysicsStep)) == kHookPhysicsStep && HookBit(HookSlot(kHookFrame)) == kHookFrame &&
                HookBit(HookSlot(kHookLateFrame)) == kHookLateFrame);
  const size_t slot = HookSlot(which);
  const std::vector<Component*>& hooked = hooked_[slot];
  // Components made during the pass wait for the next one: they are not set up
  // yet, so not in the list. One switched on or off by a hook is in or out of
  // the list from then on, so the walk calls those after the current one that
  // are on by the time it reaches them.
  for (size_t i = 0; i < hooked.size();) {
    Component* c = hooked[i];
    const uint64_t edits = hookedEdits_[slot];
    // Being in the list is being set up, enabled and on an active object:
    // what is left to ask is whether it is on its way out.
    if (!c->destroyed_ && !c->object_->destroyPending_) c->Guard(hook, [c] { (c->*Hook)(); });
    if (edits == hookedEdits_[slot]) {
      ++i;
    } else {
      const size_t place = c->sceneIndex_;
      i = static_cast<size_t>(
          std::upper_bound(hooked.begin(), hooked.end(), place,
                           [](size_t at, const Component* other) { return at < other->sceneIndex_; }) -
          hooked.begin());
    }
  }
}

template void Scene::ForEachActive<&Component::OnPhysicsStep>(const char*, FrameHook);
template void Scene::ForEachActive<&Component::OnFrame>(const char*, FrameHook);
template void Scene::ForEachActive<&Component::OnLateFrame>(const char*, FrameHook);

void Scene::HookListsChanged(Component& c) {
  const bool takes = c.setUp_ && ActiveAndEnabled(c) && (!c.drawnOnly_ || engine_->drawsFrames());
  for (size_t h = 0; h < hooked_.size(); ++h) {
    if (!(c.frameHooks_ & HookBit(h))) continue;
    std::vector<Component*>& list = hooked_[h];
    const auto at = std::lower_bound(list.begin(), list.end(), c.sceneIndex_,
                                     [](const Component* other, size_t place) { return other->sceneIndex_ < place; });
    const bool listed = at != list.end() && *at == &c;
    if (takes == listed) continue;
    if (takes)
      list.insert(at, &c);
    else
      list.erase(at);
    ++hookedEdits_[h];
  }
}

void Scene::DrawingChanged() {
  for (Component* c : components_)
    if (c && c->drawnOnly_ && c->setUp_) HookListsChanged(*c);
}

void Scene::ForEachActive(const char* hook, const std::function<void(Component&)>& fn) {
  ++gapsHeld_;  // the places this walks by stay put
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !TakesHooks(*c)) continue;
    c->Guard(hook, [&] { fn(*c); });
  }
  --gapsHeld_;
}

void Scene::DestroyNow(Object& object) {
  // The object's own components go first, so their OnDestroy still sees the whole
  // tree below; indices, because OnDestroy may add components or children.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    Deactivate(c);
    if (c.created_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    RetireComponent(c);
  }
  while (!object.children_.empty()) DestroyNow(*object.children_.back());
  if (object.parent_) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
  if (object.sceneIndex_ < objects_.size() && objects_[object.sceneIndex_].get() == &object)
    goneObjects_.push_back(object.sceneIndex_);
  if (object.isTemplate_) templateGone_ = true;
  object.Untrack();
}

void Scene::RetireComponent(Component& c) {
  c.destroyed_ = true;
  if (c.sceneIndex_ < components_.size() && components_[c.sceneIndex_] == &c) {
    components_[c.sceneIndex_] = nullptr;
    ++componentGaps_;
    firstEmptied_ = std::min(firstEmptied_, c.sceneIndex_);
    firstRetired_ = std::min(firstRetired_, c.sceneIndex_);
  }
  retiredTypeLists_ |= c.typeLists_;
  registry_.Leave(c);
  c.Untrack();
}

void Scene::ForgetInLists(Component& c) {
  for (size_t h = 0; h < hooked_.size(); ++h)
    if (c.frameHooks_ & HookBit(h)) std::erase(hooked_[h], &c);
  for (TypeMatches& m : typeMatches_)
    if (m.isA && m.isA(c)) std::erase(m.components, &c);
}

bool Scene::FlushDestroyed() {
  bool any = false;
  ++gapsHeld_;  // OnDestroy may read the lists: their places stay put until the end
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    any = true;
    // Swapped with lists kept between flushes, so neither side loses its storage.
    std::vector<Component*>& comps = flushComponents_;
    comps.clear();
    comps.swap(pendingComponentDestroy_);
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      Object& o = c->object();
      Deactivate(*c);
      if (c->created_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
      RetireComponent(*c);
      // Freed right here, so no list may keep pointing at it.
      std::erase(pendingSetUp_, c);
      std::erase(pendingCreate_, c);
      ForgetInLists(*c);
      if (o.pool_ && c->poolSlot_ != Component::kNoPoolSlot)
        Park(o, *c);
      else
        std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Object*>& objs = flushObjects_;
    objs.clear();
    objs.swap(pendingDestroy_);
    for (Object* o : objs)
      if (o->IsTracked()) DestroyNow(*o);
  }
  --gapsHeld_;
  if (!any) return false;
  // Forget the destroyed components before the objects that own them are freed.
  std::erase_if(pendingSetUp_, [](Component* c) { return c->destroyed_; });
  std::erase_if(pendingCreate_, [](Component* c) { return c->destroyed_; });
  if (firstRetired_ != kNoneEmptied) {
    // Nothing before the first place emptied in this flush went, and the
    // narrower lists keep creation order too (a component's place in
    // components_ rises along each), so each is worked through from there on only.
    const size_t from = firstRetired_;
    auto dropDestroyed = [from](std::vector<Component*>& list) {
      const auto start = std::lower_bound(list.begin(), list.end(), from,
                                          [](const Component* c, size_t place) { return c->sceneIndex_ < place; });
      list.erase(std::remove_if(start, list.end(), [](const Component* c) { return c->destroyed_; }), list.end());
    };
    for (auto& hooked : hooked_) dropDestroyed(hooked);
    for (size_t slot = 0; slot < typeMatches_.size(); ++slot)
      if (retiredTypeLists_ & TypeListBit(slot)) dropDestroyed(typeMatches_[slot].components);
    firstRetired_ = kNoneEmptied;
  }
  retiredTypeLists_ = 0;
  // The destroyed objects go, those of pooled copies to their copy, in the
  // order they were made (a copy's spares are taken the last parked first).
  std::sort(goneObjects_.begin(), goneObjects_.end());
  for (const size_t at : goneObjects_) {
    std::unique_ptr<Object>& o = objects_[at];
    if (o->pool_)
      Park(std::move(o));
    else
      o.reset();
    ++objectGaps_;
    firstGone_ = std::min(firstGone_, at);
  }
  goneObjects_.clear();
  if (templateGone_) std::erase_if(templates_, [](const std::unique_ptr<Object>& o) { return !o->IsTracked(); });
  templateGone_ = false;
  if (ManyGaps()) CloseGaps();
  return true;
}

void Scene::CloseGaps() const {
  if (gapsHeld_ > 0) return;
  if (componentGaps_ > 0) {
    size_t kept = firstEmptied_;
    for (size_t i = firstEmptied_; i < components_.size(); ++i)
      if (Component* c = components_[i]) {
        c->sceneIndex_ = kept;
        components_[kept++] = c;
      }
    components_.resize(kept);
    componentGaps_ = 0;
    firstEmptied_ = kNoneEmptied;
  }
  if (objectGaps_ > 0) {
    size_t kept = firstGone_;
    for (size_t i = firstGone_; i < objects_.size(); ++i)
      if (std::unique_ptr<Object>& o = objects_[i]) {
        o->sceneIndex_ = kept;
        // The place it moves to is empty.
        if (kept != i) objects_[kept].swap(o);
        ++kept;
      }
    objects_.resize(kept);
    objectGaps_ = 0;
    firstGone_ = kNoneEmptied;
  }
}

void Scene::UnloadAllButKept() {
  // OnDestroy may make new scene objects; they belong to the scene being unloaded too.
  for (int pass = 0; pass < kUnloadPasses; ++pass) {
    bool any = false;
    for (auto& o : objects_)
      if (o && !o->parent_ && !o->persistent_) {
        Destroy(*o);
        any = true;
      }
    if (!any) {
      CloseGaps();
      return;
    }
    FlushDestroyed();
  }
  engine_->log().Error("scene unload: objects were still being made in OnDestroy after " +
                       std::to_string(kUnloadPasses) + " passes");
}

void Scene::DestroyAll() {
  for (auto& o : objects_)
    if (o && !o->parent_) Destroy(*o);
  FlushDestroyed();
}

}  // namespace velmo::platform

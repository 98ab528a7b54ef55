#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/app/Engine.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/MoverBounds.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/RayUntilHit.h"
#include "platform/physics/Rigidbody.h"

namespace velmo::platform {

using physics_detail::BodyKind;
using physics_detail::ColliderEntry;
using physics_detail::FromBt;
using physics_detail::ToBt;
using physics_detail::TouchingPair;

namespace {

void CheckLayer(int layer) {
  if (layer < 0 || layer >= PhysicsWorld::kLayerCount)
    throw std::out_of_range("physics layer " + std::to_string(layer) + " is outside 0-31");
}

bool IsInSubtree(const Object& o, const Object& root) {
  for (const Object* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

Rigidbody* NearestBody(Object& o) {
  for (Object* p = &o; p; p = p->parent())
    if (auto* rb = p->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Where Bullet holds a shape: the object's pose moved by the collider's center
// (most colliders sit at their object's origin, which no turn moves).
btVector3 ShapeOrigin(const Transform::WorldPose& w, Vec3 offset) {
  return ToBt(offset == Vec3{} ? w.position : w.position + w.rotation * offset);
}
btTransform ShapePose(const Transform::WorldPose& w, Vec3 offset) {
  return btTransform(ToBt(w.rotation), ShapeOrigin(w, offset));
}

// Whether two turns are the same to the bit, so that the basis made from one
// is the other's too.
bool SameTurn(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }

// Calls hook on every component of the object; a throw is logged by the guard.
template <class Fn>
void Notify(Object& o, const char* hook, Fn&& fn) {
  if (o.isDestroyed()) return;
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    c.Guard(hook, [&] { fn(c); });
  }
}

Collision MakeCollision(const TouchingPair& pair, bool forA, Collider& other) {
  Collision col;
  col.collider = &other;
  col.rigidbody = (forA ? pair.b : pair.a)->attached;
  col.relativeVelocity = forA ? pair.velocityA - pair.velocityB : pair.velocityB - pair.velocityA;
  col.contactCount = pair.contactCount;
  for (int i = 0; i < pair.contactCount; ++i) {
    const auto& c = pair.contacts[static_cast<size_t>(i)];
    col.contacts[static_cast<size_t>(i)] = forA ? ContactPoint{c.pointOnB, c.normalOnB, c.distance}
                                                : ContactPoint{c.pointOnA, -c.normalOnB, c.distance};
  }
  return col;
}

// Bullet finds a ray's hit on a convex shape by closing in on it until it is
// within 0.01 of the surface, so it can report a hit up to that far beyond the
// ray, and it never reports a shape the ray starts inside. Where a box or a
// sphere leaves no doubt, more than that away from its surface, the answer is
// worked out here and Bullet's costly search is not run.
constexpr btScalar kBeyondBulletsReach = 0.05f;

enum class Verdict { Misses, Hits, Unsure };

// Whether the point a is in the box of these half sizes: SegmentMeetsBox for a
// segment of no length, a point of no number included.
bool PointInBox(const btVector3& a, const btVector3& half) {
  return half.x() > 0 && half.y() > 0 && half.z() > 0 && !(std::fabs(a.x()) > half.x()) &&
         !(std::fabs(a.y()) > half.y()) && !(std::fabs(a.z()) > half.z());
}

// Whether the segment a + s d, s in [0, 1], meets the box of these half sizes.
bool SegmentMeetsBox(const btVector3& a, const btVector3& d, const btVector3& half) {
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    if (half[i] <= 0) return false;
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(a[i]) > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

bool SegmentMeetsSphere(const btVector3& a, const btVector3& d, btScalar radius) {
  const btScalar t = d.length2() > 0 ? std::clamp(-a.dot(d) / d.length2(), btScalar(0), btScalar(1)) : 0;
  return radius > 0 && (a + d * t).length2() <= radius * radius;
}

// What Bullet's ray test from `from` to `to` finds on the object, where that is beyond doubt.
Verdict ClearCase(const btCollisionObject& object, const btVector3& from, const btVector3& to) {
  const btCollisionShape* shape = object.getCollisionShape();
  const int type = shape->getShapeType();
  if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return Verdict::Unsure;
  const btTransform& pose = object.getWorldTransform();
  const btVector3 a = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - a;
  // The segment carried on as far as Bullet's hits reach beyond it.
  auto reach = [&d] {
    const btScalar length = d.length();
    return length > 0 ? d * ((length + kBeyondBulletsReach) / length) : d;
  };
  const btVector3 none(0, 0, 0);
  const btScalar pad = kBeyondBulletsReach;
  // A clear hit is looked for first (the ground check's usual answer): it
  // rules out a clear miss, which a ray starting outside the grown shape and
  // meeting the shrunk one cannot be.
  if (type == SPHERE_SHAPE_PROXYTYPE) {
    const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
    if (!SegmentMeetsSphere(a, none, r + pad) && SegmentMeetsSphere(a, d, r - pad)) return Verdict::Hits;
    return SegmentMeetsSphere(a, none, r - pad) || !SegmentMeetsSphere(a, reach(), r + pad) ? Verdict::Misses
                                                                                            : Verdict::Unsure;
  }
  const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
  const btVector3 grow(pad, pad, pad);
  if (!PointInBox(a, half + grow) && SegmentMeetsBox(a, d, half - grow)) return Verdict::Hits;
  return PointInBox(a, half - grow) || !SegmentMeetsBox(a, reach(), half + grow) ? Verdict::Misses
                                                                                 : Verdict::Unsure;
}

// Where a ray of that length runs; false for one of no length or direction.
bool RaySpan(Vec3 origin, Vec3 direction, float length, float& reach, btVector3& from, btVector3& to) {
  const Vec3 dir = direction.Normalized();
  if (!(length > 0) || dir == Vec3::Zero()) return false;
  reach = std::min(length, 1e6f);
  from = ToBt(origin);
  to = ToBt(origin + dir * reach);
  return true;
}

struct LayerRay final : btCollisionWorld::ClosestRayResultCallback {
  LayerRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers, bool anyHit)
      : ClosestRayResultCallback(from, to), layerMask(mask), includeTriggers(triggers), stopAtFirstHit(anyHit) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderEntry* e = ColliderEntry::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!e || !e->collider || (e->isTrigger() && !includeTriggers)) return false;
    if ((layerMask & (1u << e->layer)) == 0) return false;
    const Verdict verdict = ClearCase(*e->object, m_rayFromWorld, m_rayToWorld);
    if (verdict == Verdict::Hits && stopAtFirstHit) {
      // Bullet calls this on the callback it was handed, which is not const.
      const_cast<LayerRay*>(this)->StopAt(*e->object);
      return false;
    }
    return verdict != Verdict::Misses;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    if (stopAtFirstHit) m_closestHitFraction = 0;
    return fraction;
  }
  // A fraction of 0 ends the ray test: Bullet looks at no further object.
  void StopAt(const btCollisionObject& object) {
    m_collisionObject = &object;
    m_closestHitFraction = 0;
  }
  uint32_t layerMask;
  bool includeTriggers;
  bool stopAtFirstHit;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      bullet_(nullptr),
      pairs_(std::make_unique<physics_detail::PairTracker>()),
      anyHit_(std::make_unique<physics_detail::RayUntilHit>()) {
  layerMasks_.fill(kAllLayers);
  bullet_ = std::make_unique<physics_detail::BulletWorld>(layerMasks_);
  bullet_->world.setGravity(ToBt(gravity_));
  changed_.reserve(256);
  bodies_.reserve(64);
  entries_.reserve(512);
  spare_.reserve(512);
  retired_.reserve(64);
  moved_.reserve(256);  // swapped with the scene's list of moves at every push
  pushing_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& e : entries_) {
    Detach(*e);
    if (e->collider) e->collider->link_.set(nullptr);
  }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* world = engine.service<PhysicsWorld>()) return *world;
  return engine.AddService(std::make_unique<PhysicsWorld>(engine));
}

void PhysicsWorld::gravity(Vec3 g) {
  gravity_ = g;
  bullet_->world.setGravity(ToBt(g));
  for (auto& e : entries_)
    if (auto* body = btRigidBody::upcast(e->object.get()); body && e->hosted && e->hosted->useGravity())
      body->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  CheckLayer(layerA);
  CheckLayer(layerB);
  auto set = [&](int row, int bit) {
    if (ignore)
      layerMasks_[static_cast<size_t>(row)] &= ~(1u << bit);
    else
      layerMasks_[static_cast<size_t>(row)] |= 1u << bit;
  };
  set(layerA, layerB);
  set(layerB, layerA);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  CheckLayer(layerA);
  CheckLayer(layerB);
  return (layerMasks_[static_cast<size_t>(layerA)] & (1u << layerB)) != 0;
}

// --- membership ---

void PhysicsWorld::Add(Collider& collider) {
  if (collider.link_.get()) return;
  if (spare_.empty()) {
    entries_.push_back(std::make_unique<ColliderEntry>());
  } else {
    entries_.push_back(std::move(spare_.back()));
    spare_.pop_back();
    *entries_.back() = ColliderEntry{};
  }
  ColliderEntry& e = *entries_.back();
  e.collider = &collider;
  e.id = nextId_++;
  collider.link_.set(&e);
  Queue(e);
}

void PhysicsWorld::Reserve(size_t colliders) {
  const size_t total = entries_.size() + colliders;
  entries_.reserve(total);
  changed_.reserve(total);
  pushing_.reserve(total);
  while (spare_.size() < colliders) spare_.push_back(std::make_unique<ColliderEntry>());
  btCollisionObjectArray& objects = bullet_->world.getCollisionObjectArray();
  objects.reserve(objects.size() + static_cast<int>(colliders));
  // Each such collider holds an object, a shape, a broadphase proxy, and the
  // leaf and the branch that put the proxy into the broadphase's tree.
  const size_t blocks[] = {sizeof(btCollisionObject), std::max(sizeof(btBoxShape), sizeof(btSphereShape)),
                           sizeof(btDbvtProxy), sizeof(btDbvtNode), sizeof(btDbvtNode)};
  for (size_t i = 0; i < std::size(blocks); ++i) {
    size_t sameClass = 0;
    for (size_t size : blocks) sameClass += RecyclingHeap::RoundUp(size) == RecyclingHeap::RoundUp(blocks[i]);
    physics_detail::ReserveBulletBlocks(blocks[i], sameClass * colliders);
  }
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderEntry* e = collider.link_.get();
  if (!e) return;
  Detach(*e);
  collider.link_.set(nullptr);
  e->collider = nullptr;
  std::erase(changed_, e);
  auto it = std::find_if(entries_.begin(), entries_.end(), [e](const auto& p) { return p.get() == e; });
  if (delivering_) {
    retired_.push_back(std::move(*it));
  } else {
    pairs_->Forget(*e);
    spare_.push_back(std::move(*it));
  }
  entries_.erase(it);
}

void PhysicsWorld::MarkChanged(Collider& collider) {
  if (ColliderEntry* e = collider.link_.get()) {
    Detach(*e);
    Queue(*e);
  }
}

void PhysicsWorld::BodyChanged(Object& object) {
  for (auto& e : entries_)
    if (e->collider && IsInSubtree(e->collider->object(), object)) {
      Detach(*e);
      Queue(*e);
    }
}

void PhysicsWorld::Queue(ColliderEntry& e) {
  if (e.queued) return;
  e.queued = true;
  changed_.push_back(&e);
}

void PhysicsWorld::RebuildChanged() {
  // Attaching may not add to the queue, so a plain loop over it is safe.
  for (ColliderEntry* e : changed_) {
    e->queued = false;
    Attach(*e);
  }
  changed_.clear();
}

void PhysicsWorld::Attach(ColliderEntry& e) {
  Collider& c = *e.collider;
  Object& o = c.object();
  const Vec3 scale = Abs(o.transform().lossyScale());
  e.shape.reset(c.CreateShape(scale));
  if (!e.shape) return;  // nothing to collide with yet (a mesh collider with no mesh)
  btCollisionShape* shape = e.shape.get();
  // Bullet rounds box edges by the collision margin; flush smooth pieces would
  // meet in a groove where neither face holds the ball, so their edges are sharp.
  if (c.smoothSeams()) shape->setMargin(0);
  e.offset = Scale(c.center(), scale);
  e.objectLayer = e.layer = o.layer();
  if (e.layer < 0 || e.layer >= kLayerCount) {
    engine_.log().Error(c.Describe() + ": physics layer " + std::to_string(e.layer) + " is outside 0-31; using 0");
    e.layer = 0;
  }
  e.attached = NearestBody(o);
  Rigidbody* own = e.attached && &e.attached->object() == &o ? e.attached : nullptr;
  btDiscreteDynamicsWorld& world = bullet_->world;
  const Transform::WorldPose placed = o.transform().World();
  const btTransform pose = ShapePose(placed, e.offset);
  e.turn = placed.rotation;
  e.extent.known = false;

  if (c.isTrigger()) {
    // A plain object that pushes nothing: its overlaps show as contacts in the
    // dispatcher's manifolds, which is all the pair tracker reads.
    e.kind = BodyKind::Trigger;
    auto sensor = std::make_unique<btCollisionObject>();
    sensor->setCollisionFlags(sensor->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    e.object = std::move(sensor);
  } else if (own && !own->link_.get()) {
    const bool kinematic = own->isKinematic() || c.IsConcave();
    if (c.IsConcave() && !own->isKinematic())
      engine_.log().Warning(c.Describe() + ": a concave collider cannot move freely; its body moves as kinematic");
    e.kind = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    e.hosted = own;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    e.object = std::move(body);
    own->link_.set(&e);
  } else {
    e.kind = BodyKind::Static;
    auto fixed = std::make_unique<btCollisionObject>();
    fixed->setCollisionFlags(fixed->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    e.object = std::move(fixed);
  }
  btCollisionObject& obj = *e.object;
  if (obj.getCollisionShape() != shape) obj.setCollisionShape(shape);
  obj.setUserPointer(&e);
  obj.setWorldTransform(pose);
  obj.setFriction(c.friction());
  obj.setRestitution(c.bounciness());
  if (c.smoothSeams()) obj.setCollisionFlags(obj.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  e.world = &world;
  o.transform().Watch();
  e.version = o.transform().version();
  e.scale = scale;

  if (auto* body = btRigidBody::upcast(&obj)) {
    body->setInterpolationWorldTransform(pose);
    e.hosted->ApplySettings(*body, e.kind == BodyKind::Dynamic, gravity_);
    e.hosted->dampedStep_ = 0;  // a new Bullet body: damping is set at its first step
    bodies_.push_back(&e);
    world.addRigidBody(body, e.kind == BodyKind::Dynamic ? btBroadphaseProxy::DefaultFilter
                                                          : btBroadphaseProxy::KinematicFilter,
                       btBroadphaseProxy::AllFilter);
    if (e.kind == BodyKind::Dynamic) {
      body->setLinearVelocity(ToBt(e.hosted->velocity_));
      body->setAngularVelocity(ToBt(e.hosted->angularVelocity_));
    }
  } else if (e.kind == BodyKind::Trigger) {
    world.addCollisionObject(&obj, btBroadphaseProxy::SensorTrigger,
                             btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
  } else {
    obj.setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&obj, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::StaticFilter);
  }
}

void PhysicsWorld::Detach(ColliderEntry& e) {
  if (e.object) {
    if (auto* body = btRigidBody::upcast(e.object.get()); body && e.hosted) {
      e.hosted->velocity_ = FromBt(body->getLinearVelocity());
      e.hosted->angularVelocity_ = FromBt(body->getAngularVelocity());
      std::erase(bodies_, &e);
    }
    bullet_->world.removeCollisionObject(e.object.get());
  }
  if (e.hosted) e.hosted->link_.set(nullptr);
  e.object.reset();
  e.shape.reset();
  e.attached = e.hosted = nullptr;
  e.world = nullptr;
}

// --- stepping ---

void PhysicsWorld::OnPhysicsStep(double dt) {
  RebuildChanged();
  PushTeleports();
  PushKinematicMoves();
  const float step = static_cast<float>(dt);
  for (ColliderEntry* e : bodies_) {
    auto* body = btRigidBody::upcast(e->object.get());
    if (e->isDynamic()) e->hosted->PrepareStep(*body, step);
    e->velocityBeforeStep = FromBt(body->getLinearVelocity());
  }
  // maxSubSteps 0: exactly one step of dt, with no accumulator of its own.
  bullet_->world.stepSimulation(step, 0, step);
  PullPoses();
  DeliverContacts();
}

void PhysicsWorld::PushTeleports() {
  // Only colliders on or below a transform that moved (or changed layer) since
  // the last push can differ from Bullet; they are pushed in the order they
  // were added, as a walk over all of them would.
  engine_.scene().TakeMoved(moved_);
  if (moved_.empty()) return;
  pushing_.clear();
  for (Transform* t : moved_) CollectEntries(t->object());
  auto byId = [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; };
  // Most pushes reach one or two colliders, already in order.
  if (pushing_.size() > 1) {
    if (!std::is_sorted(pushing_.begin(), pushing_.end(), byId)) std::sort(pushing_.begin(), pushing_.end(), byId);
    pushing_.erase(std::unique(pushing_.begin(), pushing_.end()), pushing_.end());
  }
  for (ColliderEntry* e : pushing_) Push(*e);
}

void PhysicsWorld::CollectEntries(Object& o) {
  if (o.transform().carriesWatched())
    for (const auto& c : o.components())
      if (Collider* collider = c->AsCollider())
        if (ColliderEntry* e = collider->link_.get()) pushing_.push_back(e);
  for (Object* child : o.children())
    if (child->transform().watched()) CollectEntries(*child);
}

void PhysicsWorld::Push(ColliderEntry& e) {
  if (!e.inBullet()) return;
  const Object& o = e.collider->object();
  if (o.layer() != e.objectLayer) {
    Detach(e);
    Attach(e);
    return;
  }
  const Transform& t = o.transform();
  const uint64_t version = t.version();
  if (version == e.version) return;
  e.version = version;
  const Transform::WorldPose world = t.World();
  if (Abs(world.scale) != e.scale) {
    Detach(e);
    Attach(e);
    return;
  }
  if (auto* body = btRigidBody::upcast(e.object.get())) {
    body->setCenterOfMassTransform(ShapePose(world, e.offset));
    body->activate(true);
    bullet_->world.updateSingleAabb(body);
  } else {
    btTransform& pose = e.object->getWorldTransform();
    const btVector3 origin = ShapeOrigin(world, e.offset);
    const btVector3 move = origin - pose.getOrigin();
    const bool turned = !SameTurn(world.rotation, e.turn);
    if (turned) {
      pose = btTransform(ToBt(world.rotation), origin);
      e.turn = world.rotation;
    } else {
      pose.setOrigin(origin);
    }
    physics_detail::FileMoved(bullet_->world, *e.object, move, turned, e.extent);
  }
}

void PhysicsWorld::PushKinematicMoves() {
  for (ColliderEntry* e : bodies_) {
    Rigidbody* rb = e->hosted;
    if (!rb || (!rb->hasMovePosition_ && !rb->hasMoveRotation_)) continue;
    Transform& t = e->collider->object().transform();
    const Vec3 position = rb->hasMovePosition_ ? rb->movePosition_ : t.position();
    const Quat rotation = rb->hasMoveRotation_ ? rb->moveRotation_ : t.rotation();
    rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    auto* body = btRigidBody::upcast(e->object.get());
    // A kinematic body keeps its last pose as the interpolation start, so Bullet
    // derives the sweep velocity that pushes what is in the way.
    const btTransform pose = ToBt(position + rotation * e->offset, rotation);
    if (e->kind == BodyKind::Kinematic)
      body->setWorldTransform(pose);
    else
      body->setCenterOfMassTransform(pose);
    body->activate(true);
    t.SetPositionAndRotation(position, rotation);
    e->version = t.version();
  }
}

void PhysicsWorld::PullPoses() {
  for (ColliderEntry* e : bodies_) {
    if (!e->isDynamic()) continue;
    auto* body = btRigidBody::upcast(e->object.get());
    if (!body->isActive()) continue;
    e->hosted->ClampSpin(*body);
    Transform& t = e->collider->object().transform();
    const btTransform& pose = body->getWorldTransform();
    const Quat rotation = FromBt(pose.getRotation());
    const Vec3 origin = FromBt(pose.getOrigin());
    t.SetPositionAndRotation(e->offset == Vec3{} ? origin : origin - rotation * e->offset, rotation);
    e->version = t.version();
  }
}

// --- contacts ---

void PhysicsWorld::DeliverContacts() {
  pairs_->Gather(bullet_->dispatcher);
  delivering_ = true;
  for (const TouchingPair& p : pairs_->ended) Deliver(p, false);
  for (const TouchingPair& p : pairs_->began) Deliver(p, true);
  delivering_ = false;
  for (auto& e : retired_) {
    pairs_->Forget(*e);
    spare_.push_back(std::move(e));
  }
  retired_.clear();
}

void PhysicsWorld::Deliver(const TouchingPair& pair, bool began) {
  // Only between colliders still in the world and not marked for destruction.
  // Once an event starts both sides hear it, whatever the first handler does:
  // components live until the end of the frame.
  auto present = [](const ColliderEntry* e) { return e->collider && !e->collider->object().isDestroyed(); };
  if (!present(pair.a) || !present(pair.b)) return;
  Collider& a = *pair.a->collider;
  Collider& b = *pair.b->collider;
  if (pair.trigger) {
    const char* hook = began ? "OnTriggerEnter" : "OnTriggerExit";
    auto send = [&](Collider& self, Collider& other) {
      Notify(self.object(), hook, [&](Component& c) { began ? c.OnTriggerEnter(other) : c.OnTriggerExit(other); });
    };
    send(a, b);
    send(b, a);
    return;
  }
  const char* hook = began ? "OnCollisionEnter" : "OnCollisionExit";
  auto send = [&](Collider& self, bool forA) {
    const Collision col = MakeCollision(pair, forA, forA ? b : a);
    Notify(self.object(), hook, [&](Component& c) { began ? c.OnCollisionEnter(col) : c.OnCollisionExit(col); });
  };
  send(a, true);
  send(b, false);
}

// --- queries ---

std::optional<RaycastHit> PhysicsWorld::RayCast(Vec3 origin, Vec3 direction, float length, uint32_t layerMask,
                                                bool includeTriggers) {
  RebuildChanged();
  PushTeleports();
  return RayCastAsStepped(origin, direction, length, layerMask, includeTriggers);
}

std::optional<RaycastHit> PhysicsWorld::RayCastAsStepped(Vec3 origin, Vec3 direction, float length,
                                                         uint32_t layerMask, bool includeTriggers) const {
  float reach = 0;
  btVector3 from, to;
  if (!RaySpan(origin, direction, length, reach, from, to)) return std::nullopt;
  LayerRay ray(from, to, layerMask, includeTriggers, false);
  bullet_->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  ColliderEntry* e = ColliderEntry::Of(ray.m_collisionObject);
  RaycastHit hit;
  hit.point = FromBt(ray.m_hitPointWorld);
  hit.normal = FromBt(ray.m_hitNormalWorld.normalized());
  hit.distance = ray.m_closestHitFraction * reach;
  hit.collider = e->collider;
  hit.object = &e->collider->object();
  return hit;
}

bool PhysicsWorld::RayHits(Vec3 origin, Vec3 direction, float length, uint32_t layerMask, bool includeTriggers) {
  float reach = 0;
  btVector3 from, to;
  if (!RaySpan(origin, direction, length, reach, from, to)) return false;
  RebuildChanged();
  PushTeleports();
  LayerRay ray(from, to, layerMask, includeTriggers, true);
  anyHit_->Test(bullet_->broadphase, from, to, ray,
                lastAnyHit_ && lastAnyHit_->inBullet() ? lastAnyHit_->object.get() : nullptr);
  if (!ray.hasHit()) return false;
  lastAnyHit_ = ColliderEntry::Of(ray.m_collisionObject);
  return true;
}

}  // namespace velmo::platform

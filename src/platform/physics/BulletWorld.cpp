#include "platform/physics/BulletWorld.h"

#include <stdexcept>

#include "platform/physics/BulletAllocator.h"
#include "platform/physics/MoverBounds.h"
#include "platform/physics/SeamSmoothing.h"

namespace velmo::platform::physics_detail {

bool ShouldPair(const ColliderEntry& a, const ColliderEntry& b, const LayerMasks& masks) {
  if ((masks[static_cast<size_t>(a.layer)] & (1u << b.layer)) == 0) return false;
  if (a.attached && a.attached == b.attached) return false;
  if (a.isTrigger() || b.isTrigger()) return a.attached || b.attached;
  return a.isDynamic() || b.isDynamic();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* a = ColliderEntry::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const auto* b = ColliderEntry::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
  return a && b && ShouldPair(*a, *b, masks_);
}

SphereBoxContacts::SphereBoxContacts(btCollisionDispatcher& dispatcher) {
  boxFirst_.m_swapped = true;
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereFirst_);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxFirst_);
}

btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

void MovedBoundsWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  bodies_.push_back(body);
}

void MovedBoundsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  bodies_.push_back(body);
}

void MovedBoundsWorld::removeRigidBody(btRigidBody* body) {
  bodies_.remove(body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void MovedBoundsWorld::removeCollisionObject(btCollisionObject* object) {
  // As Bullet's own: a body leaves through removeRigidBody.
  if (btRigidBody* body = btRigidBody::upcast(object))
    removeRigidBody(body);
  else
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void MovedBoundsWorld::updateAabbs() {
  // Kinematic bodies count as static to Bullet (their mass is 0), so the list
  // of non-static bodies would miss them: every awake body is refreshed, in
  // the order of the world's own list (which removals reorder), as a walk
  // over that list would.
  for (int i = 1; i < bodies_.size(); ++i)
    for (int j = i; j > 0 && bodies_[j - 1]->getWorldArrayIndex() > bodies_[j]->getWorldArrayIndex(); --j)
      bodies_.swap(j - 1, j);
  for (int i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->isActive()) FileBody(*this, *bodies_[i], getDispatchInfo().m_timeStep);
}

void MovedBoundsWorld::saveKinematicState(btScalar timeStep) {
  // As Bullet's own, which looks for them among every object.
  for (int i = 0; i < bodies_.size(); ++i)
    if (btRigidBody* body = bodies_[i]; body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
}

BulletWorld::BulletWorld(const LayerMasks& masks) : filter(masks) {
  if (!BulletHeapInstalled()) throw std::logic_error("Bullet's recycling heap is not installed");
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Static shapes and triggers refresh their bounds only when moved (see PhysicsWorld::PushTeleports).
  world.setForceUpdateAllAabbs(false);
  InstallSeamSmoothing();
}

BulletWorld::~BulletWorld() {
  // Bullet frees nothing it was lent; everything must be out before the world goes.
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
    world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

}  // namespace velmo::platform::physics_detail

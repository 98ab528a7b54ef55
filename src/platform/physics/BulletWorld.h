#pragma once
// The Bullet objects behind one PhysicsWorld, and the rule that decides which
// pairs Bullet looks at (physics internals only).

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <array>
#include <cstdint>

#include "platform/physics/ColliderEntry.h"

namespace velmo::platform::physics_detail {

using LayerMasks = std::array<uint32_t, 32>;

// Layers must collide; colliders of one body never meet; a trigger needs a body
// on one side (trigger-static pairs are ignored); solid pairs need a dynamic side.
bool ShouldPair(const ColliderEntry& a, const ColliderEntry& b, const LayerMasks& masks);

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMasks& masks) : masks_(masks) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  const LayerMasks& masks_;
};

// A step refreshes the bounds of the bodies it moves (with room ahead, see
// MoverBounds.h), and nothing else: fixed shapes and triggers get theirs when
// the adaptor moves them, so their number (which grows with the track) costs
// the step nothing. The world keeps its own
// list of bodies for that and for the kinematic bodies' speeds, so a step does
// not walk every object either.
class MovedBoundsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;

 private:
  btAlignedObjectArray<btRigidBody*> bodies_;
};

// A sphere against a box, in either order, through Bullet's closed-form
// sphere-box test rather than its general convex one (GJK), which its default
// configuration uses for them: the ball on the track's boxes is most of what
// a step's narrowphase does.
class SphereBoxContacts {
 public:
  explicit SphereBoxContacts(btCollisionDispatcher& dispatcher);
  SphereBoxContacts(const SphereBoxContacts&) = delete;
  SphereBoxContacts& operator=(const SphereBoxContacts&) = delete;

 private:
  btSphereBoxCollisionAlgorithm::CreateFunc sphereFirst_, boxFirst_;
};

// Bullet's pools of contact manifolds and pair algorithms, sized for a world of
// a few hundred colliders around one ball rather than Bullet's 4096 of each
// (about 4 MB). A pool that runs out lends from the heap, so this bounds
// memory, not what the world can hold.
btDefaultCollisionConstructionInfo PoolSizes();

struct BulletWorld {
  explicit BulletWorld(const LayerMasks& masks);
  ~BulletWorld();

  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  SphereBoxContacts sphereBox{dispatcher};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  MovedBoundsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace velmo::platform::physics_detail

#pragma once
// A ray test through a Bullet broadphase that stops at the first hit, with the
// answer Bullet's own test gives and less of its work (physics internals only).
//
// btCollisionWorld::rayTest hands a shape to the callback when the ray passes
// a slab test against the bounds of its broadphase leaf and of every node
// above it, and that costs about as much at every node of the walk. A node's
// bounds hold its children's, so a leaf that passes the test has parents that
// pass it too: the leaves handed on are just the ones that pass it themselves.
// Here the walk down to them prunes with a cheap box test (a box around the
// segment, a little larger than it, so that no rounding in the slab test lets
// through a leaf the box leaves out), and only leaves get Bullet's slab test,
// with the very inputs Bullet works out for it. The leaves are visited in
// another order, which no answer of hit or not depends on, and a leaf may be
// visited twice, which changes nothing for a callback that found no hit in it.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

namespace velmo::platform::physics_detail {

class RayUntilHit {
 public:
  RayUntilHit();
  // What world.rayTest(from, to, callback) would leave in callback, for a
  // callback that ends the test (m_closestHitFraction 0) at its first hit.
  // `first`, an object in the broadphase, is tried before the walk: a ray
  // asked again where it hit something last time (the ball's ground check)
  // mostly ends there. The callback is asked about it before its leaf is
  // tested, so a callback that ends the test in needsCollision must do so only
  // for a shape the ray meets beyond doubt (which every leaf holding it passes).
  void Test(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
            btCollisionWorld::RayResultCallback& callback, btCollisionObject* first = nullptr);

 private:
  std::vector<const btDbvtNode*> stack_;  // kept between tests
};

}  // namespace velmo::platform::physics_detail

/*
 * Walks Bullet's broadphase trees depth first and hands leaves the ray may meet to the callback,
 * returning as soon as its closest hit fraction reaches 0. Test first works out the ray's inputs,
 * then tries the suggested object, then searches each tree with an explicit stack. A leaf has to
 * pass the cheap box overlap, Bullet's slab test and the callback's own filter before its shape is
 * tested. The stack is a member reused by each call, so one instance must not run two tests at
 * once.
 */
#include "platform/physics/RayUntilHit.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace velmo::platform::physics_detail {

RayUntilHit::RayUntilHit() { stack_.reserve(128); }

void RayUntilHit::Test(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& callback, btCollisionObject* first) {
  auto ended = [&] { return callback.m_closestHitFraction == btScalar(0); };
  // The first object may be settled by the callback alone, before anything
  // below is worked out.
  const bool firstNeedsTest = first && callback.needsCollision(first->getBroadphaseHandle());
  if (ended()) return;

  // The slab test's inputs, worked out as btCollisionWorld::rayTest does.
  btVector3 direction = to - from;
  // Unit length makes the slab test's distances world units, so lambdaMax below is the segment's
  // length.
  direction.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    // An axis the ray doesn't move along gets a huge inverse instead of a division by zero.
    // Direction (0, -1, 0) gives signs (0, 1, 0), and a sign of 1 makes the slab test enter
    // through the upper bound on that axis.
    inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
    signs[i] = inverse[i] < btScalar(0);
  }
  const btScalar lambdaMax = direction.dot(to - from);
  btTransform fromPose, toPose;
  fromPose.setIdentity();
  fromPose.setOrigin(from);
  toPose.setIdentity();
  toPose.setOrigin(to);

  // The segment's box, grown by far more than the slab test's rounding at
  // these coordinates, so the box test only ever lets more through.
  btScalar extent = 0;
  for (int i = 0; i < 3; ++i) extent = std::max({extent, std::fabs(from[i]), std::fabs(to[i])});
  // The relative part follows float error, which grows with the coordinates: at 100 units the box
  // grows by 0.001 + 0.01 = 0.011 on each side.
  const btScalar grow = btScalar(1e-3) + extent * btScalar(1e-4);
  const btVector3 pad(grow, grow, grow);
  btVector3 boxMin = from, boxMax = from;
  boxMin.setMin(to);
  boxMax.setMax(to);
  boxMin -= pad;
  boxMax += pad;
  auto meets = [&](const btDbvtAabbMm& v) {
    const btVector3& lo = v.Mins();
    const btVector3& hi = v.Maxs();
    return lo.x() <= boxMax.x() && hi.x() >= boxMin.x() && lo.y() <= boxMax.y() && hi.y() >= boxMin.y() &&
           lo.z() <= boxMax.z() && hi.z() >= boxMin.z();
  };
  auto passes = [&](const btDbvtNode& leaf) {
    // The order matters: signs index this array, 0 for the minimum and 1 for the maximum.
    const btVector3 bounds[2] = {leaf.volume.Mins(), leaf.volume.Maxs()};
    btScalar tmin = 1;
    return btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax);
  };
  auto test = [&](const btDbvtNode& leaf) {
    auto* object = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf.data)->m_clientObject);
    btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(), object->getWorldTransform(),
                                    callback);
  };

  if (firstNeedsTest) {
    const btDbvtNode& leaf = *static_cast<const btDbvtProxy*>(first->getBroadphaseHandle())->leaf;
    if (meets(leaf.volume) && passes(leaf)) test(leaf);
    if (ended()) return;
  }
  for (const btDbvt& set : broadphase.m_sets) {
    if (!set.m_root) continue;
    // An earlier test that returned at its hit left nodes here, and they may have left the tree
    // since.
    stack_.clear();
    stack_.push_back(set.m_root);
    while (!stack_.empty()) {
      const btDbvtNode* node = stack_.back();
      stack_.pop_back();
      if (!meets(node->volume)) continue;
      if (node->isinternal()) {
        stack_.push_back(node->childs[0]);
        stack_.push_back(node->childs[1]);
        continue;
      }
      if (!passes(*node)) continue;
      const auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
      if (callback.needsCollision(static_cast<btCollisionObject*>(proxy->m_clientObject)->getBroadphaseHandle()))
        test(*node);
      // Checked even when the shape was not tested, since needsCollision itself may have ended the
      // ray.
      if (ended()) return;
    }
  }
}

}  // namespace velmo::platform::physics_detail

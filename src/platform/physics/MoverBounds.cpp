#include "platform/physics/MoverBounds.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace velmo::platform::physics_detail {
namespace {

// The room ahead: this many more moves like the last one, and at least
// kNearestLead (for slow movers, which turn back before they go far) and at
// most kFarthestLead units.
constexpr btScalar kMovesAhead = 16;
constexpr btScalar kNearestLead = 2;
constexpr btScalar kFarthestLead = 4;
// A longer move is a jump, not a steady motion, and gets no room.
constexpr btScalar kLongestStride = 1;

bool Holds(const btBroadphaseProxy& proxy, const btVector3& lo, const btVector3& hi) {
  const btVector3& filedLo = proxy.m_aabbMin;
  const btVector3& filedHi = proxy.m_aabbMax;
  return filedLo.x() <= lo.x() && filedLo.y() <= lo.y() && filedLo.z() <= lo.z() && hi.x() <= filedHi.x() &&
         hi.y() <= filedHi.y() && hi.z() <= filedHi.z();
}

}  // namespace

void FileMoved(btCollisionWorld& world, btCollisionObject& object, const btVector3& move) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  // The bounds as btCollisionWorld::updateSingleAabb works them out.
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if (Holds(*proxy, lo, hi)) return;
  // Bounds too large to file as a moving object's are Bullet's to refuse, as it does.
  if ((hi - lo).length2() >= btScalar(1e12)) {
    world.updateSingleAabb(&object);
    return;
  }
  if (const btScalar stride = move.length(); stride > 0 && stride <= kLongestStride) {
    const btVector3 lead = move * (std::clamp(stride * kMovesAhead, kNearestLead, kFarthestLead) / stride);
    for (int i = 0; i < 3; ++i) (lead[i] < 0 ? lo[i] : hi[i]) += lead[i];
  }
  world.getBroadphase()->setAabb(proxy, lo, hi, world.getDispatcher());
}

}  // namespace velmo::platform::physics_detail

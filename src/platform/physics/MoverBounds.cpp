#include "platform/physics/MoverBounds.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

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

// The shape's bounds at the object's pose. A box's and a sphere's are their
// origin less and plus a half size (which only a box's turn changes), as
// their own getAabb works them out, to the last bit.
void ShapeBounds(const btCollisionObject& object, bool turned, ShapeExtent& extent, btVector3& lo, btVector3& hi) {
  const btCollisionShape& shape = *object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  const int type = shape.getShapeType();
  if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) {
    shape.getAabb(pose, lo, hi);
    return;
  }
  if (!extent.known || (turned && type == BOX_SHAPE_PROXYTYPE)) {
    btVector3 less;
    shape.getAabb(btTransform(pose.getBasis(), btVector3(0, 0, 0)), less, extent.half);
    extent.known = true;
  }
  lo = pose.getOrigin() - extent.half;
  hi = pose.getOrigin() + extent.half;
}

// Files the bounds lo-hi unless what was filed holds them, with room ahead of `move`.
void File(btCollisionWorld& world, btCollisionObject& object, const btVector3& bareLo, const btVector3& bareHi,
          const btVector3& move) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (Holds(*proxy, bareLo, bareHi)) return;
  // Bounds too large to file as a moving object's are Bullet's to refuse, as it does.
  if ((bareHi - bareLo).length2() >= btScalar(1e12)) {
    world.updateSingleAabb(&object);
    return;
  }
  btVector3 lo = bareLo, hi = bareHi;
  if (const btScalar stride = move.length(); stride > 0 && stride <= kLongestStride) {
    const btVector3 lead = move * (std::clamp(stride * kMovesAhead, kNearestLead, kFarthestLead) / stride);
    for (int i = 0; i < 3; ++i) (lead[i] < 0 ? lo[i] : hi[i]) += lead[i];
  }
  world.getBroadphase()->setAabb(proxy, lo, hi, world.getDispatcher());
}

}  // namespace

void FileMoved(btCollisionWorld& world, btCollisionObject& object, const btVector3& move, bool turned,
               ShapeExtent& extent) {
  // The bounds as btCollisionWorld::updateSingleAabb works them out.
  btVector3 lo, hi;
  ShapeBounds(object, turned, extent, lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  File(world, object, lo - threshold, hi + threshold, move);
}

void FileBody(btCollisionWorld& world, btRigidBody& body, btScalar dt) {
  // The bounds as btCollisionWorld::updateSingleAabb works them out: a free
  // body's span its pose and where it is headed.
  const btCollisionShape& shape = *body.getCollisionShape();
  btVector3 lo, hi;
  shape.getAabb(body.getWorldTransform(), lo, hi);
  if (world.getDispatchInfo().m_useContinuous && !body.isStaticOrKinematicObject()) {
    btVector3 headedLo, headedHi;
    shape.getAabb(body.getInterpolationWorldTransform(), headedLo, headedHi);
    lo.setMin(headedLo);
    hi.setMax(headedHi);
  }
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  File(world, body, lo - threshold, hi + threshold, body.getLinearVelocity() * dt);
}

}  // namespace velmo::platform::physics_detail

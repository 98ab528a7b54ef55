#include "platform/physics/SeamSmoothing.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"

namespace velmo::platform::physics_detail {
namespace {

// Far beyond Bullet's contact breaking distance (0.02).
constexpr float kDroppedDistance = 1.0f;

bool IsSmooth(const btCollisionObject* o) {
  const ColliderEntry* e = ColliderEntry::Of(o);
  return e && e->collider && e->collider->smoothSeams() && !e->isTrigger();
}

// The touched face's outward normal in world space, facing `toward`; false for
// shapes without flat faces.
bool FaceNormal(const btCollisionObjectWrapper& track, const btVector3& toward, btVector3& face) {
  const btCollisionShape* shape = track.getCollisionShape();
  const btMatrix3x3& basis = track.getWorldTransform().getBasis();
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    btVector3 local = basis.transpose() * toward;
    int axis = local.absolute().maxAxis();
    btVector3 n(0, 0, 0);
    n[axis] = local[axis] < 0 ? -1 : 1;
    face = basis * n;
    return true;
  }
  if (shape->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    const auto* tri = static_cast<const btTriangleShape*>(shape);
    btVector3 n = (tri->m_vertices1[1] - tri->m_vertices1[0]).cross(tri->m_vertices1[2] - tri->m_vertices1[0]);
    if (n.length2() < SIMD_EPSILON) return false;
    face = basis * n.normalized();
    if (face.dot(toward) < 0) face = -face;
    return true;
  }
  return false;
}

struct SmoothSurfaceRay final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return IsSmooth(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
};

// Whether a smooth face continues flush with `face` just beyond the edge at `edgePoint`.
bool HasFlushNeighbour(const btCollisionWorld& world, const btVector3& edgePoint, const btVector3& beyond,
                       const btVector3& face) {
  btVector3 from = edgePoint + beyond * kSeamProbeOffset + face * kSeamProbeHeight;
  btVector3 to = from - face * (2 * kSeamProbeHeight);
  SmoothSurfaceRay ray(from, to);
  world.rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  float drop = ray.m_closestHitFraction * 2 * kSeamProbeHeight;
  float cosFlat = std::cos(1.0f * SIMD_RADS_PER_DEG);
  return std::fabs(drop - kSeamProbeHeight) <= kSeamFlushTolerance && ray.m_hitNormalWorld.dot(face) >= cosFlat;
}

bool SmoothSeamContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                       const btCollisionObjectWrapper* w1, int, int) {
  const bool trackIsB = IsSmooth(w1->getCollisionObject());
  if (!trackIsB && !IsSmooth(w0->getCollisionObject())) return false;
  const btCollisionObjectWrapper& track = trackIsB ? *w1 : *w0;
  const ColliderEntry* entry = ColliderEntry::Of(track.getCollisionObject());
  if (!entry->world) return false;

  // Normal from the track toward the other shape.
  const btVector3 outward = trackIsB ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
  btVector3 face;
  if (!FaceNormal(track, outward, face)) return false;
  const float cosTilt = face.dot(outward);
  // A contact all but on the face is left alone: Bullet may have merged the
  // face's own contact into it, and it kicks no more than the face would.
  if (cosTilt < std::cos(kMaxSeamTiltDegrees * SIMD_RADS_PER_DEG) ||
      cosTilt >= std::cos(kFaceTiltDegrees * SIMD_RADS_PER_DEG))
    return false;

  const btVector3 trackPoint = trackIsB ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
  const btVector3 beyond = (outward - face * cosTilt).normalized();
  if (!HasFlushNeighbour(*entry->world, trackPoint, beyond, face)) return false;

  // The neighbour's face carries the other shape here; this edge contact would
  // only kick it. Moving the track's end of it far off along the normal makes
  // Bullet's refresh, which follows every narrow-phase pass, drop it.
  const btVector3 otherPoint = trackIsB ? cp.m_positionWorldOnA : cp.m_positionWorldOnB;
  const btVector3 away = otherPoint - outward * kDroppedDistance;
  cp.m_distance1 = kDroppedDistance;
  if (trackIsB) {
    cp.m_positionWorldOnB = away;
    cp.m_localPointB = w1->getCollisionObject()->getWorldTransform().invXform(away);
  } else {
    cp.m_positionWorldOnA = away;
    cp.m_localPointA = w0->getCollisionObject()->getWorldTransform().invXform(away);
  }
  return true;
}

}  // namespace

void InstallSeamSmoothing() { gContactAddedCallback = &SmoothSeamContact; }

}  // namespace velmo::platform::physics_detail

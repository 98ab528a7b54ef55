#pragma once
// Conversions between the platform's math types and Bullet's (physics internals only).

#include <LinearMath/btTransform.h>

#include "platform/math/Quat.h"

namespace velmo::platform::physics_detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}.Normalized(); }
inline btTransform ToBt(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace velmo::platform::physics_detail

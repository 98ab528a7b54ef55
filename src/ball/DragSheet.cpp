/*
 * Finds where a ray meets a bounded rectangle by arithmetic alone. Hit gets the plane from Where,
 * which works it out again only when the transform's version or center has changed.
 */
#include "ball/DragSheet.h"

#include <array>
#include <bit>
#include <cmath>

#include "platform/scene/Object.h"

namespace velmo {
namespace {
// Equal to the bit, so a kept plane is one worked out from exactly these numbers.
bool SameBits(platform::Vec3 a, platform::Vec3 b) {
  using Bits = std::array<uint32_t, 3>;
  return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}
}  // namespace

const DragSheet::Plane& DragSheet::Where() const {
  const platform::Transform& t = transform();
  const uint64_t version = t.version();
  if (plane_.kept && plane_.version == version && SameBits(plane_.center, center)) return plane_;
  const platform::Quat turn = t.rotation();
  plane_.normal = turn * platform::Vec3::Up();
  // The center is scaled before it is turned, since the scale applies along the object's own axes.
  plane_.middle = t.position() + turn * Scale(center, t.lossyScale());
  plane_.inverse = turn.Inverse();
  plane_.scale = t.lossyScale();
  plane_.center = center;
  plane_.version = version;
  plane_.kept = true;
  return plane_;
}

std::optional<platform::Vec3> DragSheet::Hit(const platform::Ray& ray, float length) const {
  const Plane& p = Where();
  const float facing = Dot(ray.direction, p.normal);
  // A ray almost parallel to the sheet would make the division below blow up.
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  // A ray pointing straight down from 10 above a level sheet gives -10 / -1 = 10.
  const float along = Dot(p.middle - ray.origin, p.normal) / facing;
  // Written as a negated range so that a NaN is rejected too.
  if (!(along >= 0 && along <= length)) return std::nullopt;
  const platform::Vec3 point = ray.origin + ray.direction * along;
  // Back in the sheet's own axes the edges are plain limits: a size of 400 at scale 1 reaches 200
  // each way.
  const platform::Vec3 local = p.inverse * (point - p.middle);
  if (std::fabs(local.x) > size.x * 0.5f * std::fabs(p.scale.x) ||
      std::fabs(local.z) > size.y * 0.5f * std::fabs(p.scale.z))
    return std::nullopt;
  return point;
}

}  // namespace velmo

#include "ball/DragSheet.h"

#include <cmath>

#include "platform/scene/Object.h"

namespace velmo {

std::optional<platform::Vec3> DragSheet::Hit(const platform::Ray& ray, float length) const {
  const platform::Transform& t = transform();
  const platform::Quat turn = t.rotation();
  const platform::Vec3 normal = turn * platform::Vec3::Up();
  const platform::Vec3 middle = t.position() + turn * Scale(center, t.lossyScale());
  const float facing = Dot(ray.direction, normal);
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  const float along = Dot(middle - ray.origin, normal) / facing;
  if (!(along >= 0 && along <= length)) return std::nullopt;
  const platform::Vec3 point = ray.origin + ray.direction * along;
  const platform::Vec3 local = turn.Inverse() * (point - middle);
  const platform::Vec3 scale = t.lossyScale();
  if (std::fabs(local.x) > size.x * 0.5f * std::fabs(scale.x) || std::fabs(local.z) > size.y * 0.5f * std::fabs(scale.z))
    return std::nullopt;
  return point;
}

}  // namespace velmo

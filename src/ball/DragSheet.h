#pragma once
// The sheet the steering measures a drag on: a flat rectangle through its
// object's position moved by `center` (in the object's axes), facing along the
// object's local y, `size` wide along its local x and z. ColliderFollow keeps
// it in front of the camera; a pointer's ray meets it in closed form, so the
// sheet is no collider and moving it every frame costs the physics nothing.

#include <cstdint>
#include <optional>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

namespace velmo {

class DragSheet final : public platform::ComponentOf<DragSheet> {
 public:
  platform::Vec2 size{400, 400};
  platform::Vec3 center{};

  // Where the ray meets the sheet no further than `length` along it; nothing
  // for a ray along the sheet, one pointing away from it, or one passing beside it.
  std::optional<platform::Vec3> Hit(const platform::Ray& ray, float length) const;

 private:
  // Where the sheet lies, kept for the pose (its transform's version) and the
  // center it was worked out for: every pointer ray of a frame meets the same
  // sheet. A copied sheet starts without one.
  struct Plane {
    bool kept = false;
    uint64_t version = 0;
    platform::Vec3 center{};
    platform::Quat inverse{};
    platform::Vec3 normal{};
    platform::Vec3 middle{};
    platform::Vec3 scale{};
    Plane() = default;
    Plane(const Plane&) {}
    Plane& operator=(const Plane&) {
      kept = false;
      return *this;
    }
  };
  const Plane& Where() const;
  mutable Plane plane_;
};

}  // namespace velmo

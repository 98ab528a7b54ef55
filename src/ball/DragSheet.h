#pragma once
// The sheet the steering measures a drag on: a flat rectangle through its
// object's position moved by `center` (in the object's axes), facing along the
// object's local y, `size` wide along its local x and z. ColliderFollow keeps
// it in front of the camera; a pointer's ray meets it in closed form, so the
// sheet is no collider and moving it every frame costs the physics nothing.

#include <optional>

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
};

}  // namespace velmo

#include "ui/DepthProjection.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/UiRect.h"

namespace velmo::ui {

void DepthProjection::OnSetUp() {
  if (auto* rect = object().GetComponent<platform::UiRect>()) restSize_ = rect->size;
}

void DepthProjection::OnLateFrame() {
  auto* rect = object().GetComponent<platform::UiRect>();
  if (!rect) return;
  const platform::Vec3 p = transform().localPosition();
  const float depth = std::max(p.z, 0.0f);
  rect->position = {p.x * pixelsPerUnit, -p.y * pixelsPerUnit};
  rect->size = restSize_ * (1 / (1 + depth * shrinkPerUnit));
  if (auto* image = object().GetComponent<platform::Image>())
    image->color.a = std::max(minAlpha, 1 - depth * fadePerUnit);
}

}  // namespace velmo::ui

/*
 * Turns an object's local 3D position into a flat rect: x and y place it, depth shrinks and fades
 * it. OnSetUp records the resting size and alphas, and OnLateFrame scales from those and not from
 * the last frame's values, so the shrinking and fading do not build up.
 */
#include "ui/DepthProjection.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/UiRect.h"

namespace velmo::ui {
namespace {

// The colour of every graphic that fades with the object: its own mesh and
// image, then its children's images, in order; fn(colour, index).
template <class Fn>
void ForEachFaded(platform::Object& object, Fn fn) {
  // Set-up and the frame hook share this walk, so an index means the same graphic as long as the
  // components and children stay the same.
  size_t index = 0;
  if (auto* model = object.GetComponent<platform::MeshImage>()) fn(model->color, index++);
  if (auto* image = object.GetComponent<platform::Image>()) fn(image->color, index++);
  for (platform::Object* child : object.children())
    if (auto* image = child->GetComponent<platform::Image>()) fn(image->color, index++);
}

}  // namespace

void DepthProjection::OnSetUp() {
  if (auto* rect = object().GetComponent<platform::UiRect>()) restSize_ = rect->size;
  restAlpha_.clear();
  ForEachFaded(object(), [&](platform::Color& color, size_t) { restAlpha_.push_back(color.a); });
}

void DepthProjection::OnLateFrame() {
  auto* rect = object().GetComponent<platform::UiRect>();
  if (!rect) return;
  const platform::Vec3 p = transform().localPosition();
  const float depth = std::max(p.z, 0.0f);
  rect->position = {p.x * pixelsPerUnit, -p.y * pixelsPerUnit};
  rect->size = restSize_ * (1 / (1 + depth * shrinkPerUnit));
  // Fades towards the sides: with visibleHalfWidth 500 and fadeWidth 100, x = 450 gives 0.5 and x
  // = 500 or beyond gives 0.
  const float edge = std::clamp((visibleHalfWidth - std::abs(rect->position.x)) / fadeWidth, 0.0f, 1.0f);
  // minAlpha bounds the depth fade alone; the side fade can still bring the result to 0.
  const float alpha = std::max(minAlpha, 1 - depth * fadePerUnit) * edge;
  ForEachFaded(object(), [&](platform::Color& color, size_t i) {
    // A graphic added since set-up has no recorded alpha and counts as 1.
    color.a = alpha * (i < restAlpha_.size() ? restAlpha_[i] : 1.0f);
  });
}

}  // namespace velmo::ui

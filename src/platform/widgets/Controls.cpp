/*
 * Turns clicks, pointer positions and direct sets into toggle and slider values, storing each new
 * value before raising its event. Pointer input to a slider goes through ValueAt and then value(),
 * where Constrain applies range and rounding.
 */
#include "platform/widgets/Controls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace velmo::platform {

void Toggle::isOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Slider::SetRange(float min, float max) {
  if (min > max)
    throw std::invalid_argument("slider range " + std::to_string(min) + ".." + std::to_string(max) +
                                " has its minimum above its maximum");
  min_ = min;
  max_ = max;
  // Raises no event: a value of 0.8 under a new range 2..5 silently becomes 2.
  value_ = Constrain(value_);
}

float Slider::Constrain(float v) const {
  // NaN would pass through the clamp, so the current value is kept instead.
  if (std::isnan(v)) return value_;
  v = std::clamp(v, min_, max_);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::value(float v) {
  float next = Constrain(v);
  if (next == value_) return;
  value_ = next;
  onValueChanged.Invoke(value_);
}

float Slider::ValueAt(float x, const CanvasRect& rect) const {
  float t = rect.width > 0 ? std::clamp((x - rect.x) / rect.width, 0.0f, 1.0f) : 0;
  return min_ + (max_ - min_) * t;
}

void Slider::PointerDown(Vec2 pos, const CanvasRect& rect) {
  Control::PointerDown(pos, rect);
  value(ValueAt(pos.x, rect));
}

void Slider::PointerDrag(Vec2 pos, const CanvasRect& rect) {
  if (isPressed()) value(ValueAt(pos.x, rect));
}

}  // namespace velmo::platform

/*
 * SetTrigger selects a clip and restarts its time, OnFrame advances it, and the clip ends by
 * returning to None at scale 1. Each scale multiplies the captured rest sizes, not the current
 * ones, so frames and restarts do not compound.
 */
#include "ui/UiPop.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/UiRect.h"

namespace velmo::ui {

void UiPop::SetTrigger(std::string_view name) {
  if (name == "show")
    clip_ = Clip::Show;
  else if (name == "pulse")
    clip_ = Clip::Pulse;
  else
    throw std::invalid_argument("UiPop has no animation \"" + std::string(name) + "\" (show, pulse)");
  CaptureRest();
  time_ = 0;
  // Applies the first scale now, so a shown element does not appear at full size until the next
  // frame.
  Apply(clip_ == Clip::Show ? 0.0f : 1.0f);
}

void UiPop::CaptureRest() {
  // A trigger may interrupt a running clip, and capturing then would take a part-scaled size for
  // the rest size.
  if (captured_) return;
  if (auto* rect = object().GetComponent<platform::UiRect>()) restSize_ = rect->size;
  if (auto* label = object().GetComponent<platform::Label>()) restTextSize_ = label->style.size;
  captured_ = true;
}

void UiPop::Apply(float scale) {
  if (auto* rect = object().GetComponent<platform::UiRect>()) rect->size = restSize_ * scale;
  if (auto* label = object().GetComponent<platform::Label>(); label && restTextSize_ > 0)
    label->style.size = restTextSize_ * std::max(scale, 0.01f);
}

void UiPop::OnFrame() {
  if (clip_ == Clip::None) return;
  time_ += engine().clock().deltaTime();
  const float length = clip_ == Clip::Show ? kShowSeconds : kPulseSeconds;
  const float t = std::min(time_ / length, 1.0f);
  // The pulse follows half a sine wave: 1 at the start, 1.18 at t = 0.5, and back to 1.
  float scale = clip_ == Clip::Show ? platform::Evaluate(platform::Ease::OutBack, t)
                                    : 1 + 0.18f * std::sin(t * 3.14159265f);
  if (t >= 1) {
    clip_ = Clip::None;
    scale = 1;
  }
  Apply(scale);
}

void UiPop::OnDisable() {
  // A hidden element comes back at rest, not frozen mid-animation.
  if (clip_ == Clip::None) return;
  clip_ = Clip::None;
  Apply(1);
}

}  // namespace velmo::ui

#pragma once
// A short scale animation of an interface element, in game time: "show" grows
// it from nothing with a small overshoot, "pulse" swells it briefly (a counter
// whose value changed). The element's rect and, on a label, its type size are
// scaled around the sizes they had when the first animation began.

#include <string_view>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo::ui {

class UiPop final : public platform::ComponentOf<UiPop> {
 public:
  static constexpr float kShowSeconds = 0.4f;
  static constexpr float kPulseSeconds = 0.25f;

  // "show" or "pulse"; throws std::invalid_argument naming any other trigger.
  void SetTrigger(std::string_view name);
  bool isPlaying() const { return clip_ != Clip::None; }

  void OnFrame() override;
  void OnDisable() override;

 private:
  enum class Clip { None, Show, Pulse };
  void CaptureRest();
  void Apply(float scale);

  Clip clip_ = Clip::None;
  float time_ = 0;
  bool captured_ = false;
  platform::Vec2 restSize_{};
  float restTextSize_ = 0;
};

}  // namespace velmo::ui

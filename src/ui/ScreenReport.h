#pragma once
// Reports its object's visibility to the telemetry under the object's name, so
// scripts can wait for a screen and the trace records every screen and
// overlay shown or hidden, whoever shows or hides it (the menu manager, the
// hint hiding itself, a panel's close button, a scene reload).

#include "platform/scene/Component.h"

namespace velmo::ui {

class ScreenReport : public platform::ComponentOf<ScreenReport> {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace velmo::ui

#pragma once
// Device vibration: every request is a "vibrate" record in the trace, so
// scripts and tests can see it was asked for, and goes to the platform's motor
// where it has one (a phone's browser); a desktop has none.

#include "platform/app/EngineService.h"

namespace velmo::platform {

class Telemetry;

class Vibration final : public EngineService {
 public:
  explicit Vibration(Telemetry& telemetry) : telemetry_(telemetry) {}
  void Vibrate();

 private:
  Telemetry& telemetry_;
};

}  // namespace velmo::platform

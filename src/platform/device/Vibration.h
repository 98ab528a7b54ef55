#pragma once
// Device vibration. On a desktop or headless there is no motor: a request is
// a "vibrate" record in the trace, so scripts and tests can see it was asked for.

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

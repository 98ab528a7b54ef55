/*
 * Records each vibration request in the trace, then pulses the platform's motor.
 */
#include "platform/device/Vibration.h"

#include "platform/app/Telemetry.h"
#include "platform/device/DeviceMotor.h"

namespace velmo::platform {

void Vibration::Vibrate() {
  telemetry_.Record("vibrate", "");
  PulseDeviceMotor();
}

}  // namespace velmo::platform

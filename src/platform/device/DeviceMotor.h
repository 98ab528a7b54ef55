#pragma once
// The platform's vibration motor; a platform without one does nothing.

namespace velmo::platform {

void PulseDeviceMotor();

}  // namespace velmo::platform

// A desktop has no vibration motor: the trace record is all there is.

#include "platform/device/DeviceMotor.h"

namespace velmo::platform {

void PulseDeviceMotor() {}

}  // namespace velmo::platform

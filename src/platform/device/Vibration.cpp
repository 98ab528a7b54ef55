#include "platform/device/Vibration.h"

#include "platform/app/Telemetry.h"

namespace velmo::platform {

void Vibration::Vibrate() { telemetry_.Record("vibrate", ""); }

}  // namespace velmo::platform

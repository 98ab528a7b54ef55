/*
 * Turns the enable and disable hooks into telemetry calls keyed by the object's name, read at each
 * call.
 */
#include "ui/ScreenReport.h"

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"

namespace velmo::ui {

void ScreenReport::OnEnable() { engine().telemetry().SetScreenShown(object().name(), true); }

void ScreenReport::OnDisable() { engine().telemetry().SetScreenShown(object().name(), false); }

}  // namespace velmo::ui

/*
 * Turns a control's script name into queued pointer events, looking the control up afresh on every
 * call so that no rect from an earlier frame is reused.
 */
#include "bot/MenuTap.h"

#include "platform/input/Input.h"
#include "platform/widgets/ControlLookup.h"
#include "platform/widgets/UiSystem.h"

namespace velmo::bot {

bool TapControl(platform::Engine& engine, std::string_view query) {
  auto* input = engine.service<platform::Input>();
  if (!input) return false;
  const platform::ControlMatch match =
      platform::FindReachableControl(engine.scene(), engine.service<platform::UiSystem>(), query);
  if (!match) return false;
  const platform::Vec2 at = match.rect.Center();
  // Both events share one point, so the finger does not move between them.
  input->QueuePointerDown(at);
  input->QueuePointerUp(at);
  return true;
}

}  // namespace velmo::bot

#include "bot/MenuTap.h"

#include "platform/input/Input.h"
#include "platform/widgets/ControlLookup.h"
#include "platform/widgets/UiSystem.h"

namespace velmo::bot {

bool TapControl(platform::Engine& engine, std::string_view query) {
  auto* input = engine.service<platform::Input>();
  if (!input) return false;
  const platform::ControlMatch match = platform::FindControl(engine.scene(), query);
  if (!match) return false;
  const platform::Vec2 at = match.rect.Center();
  if (auto* ui = engine.service<platform::UiSystem>()) {
    const platform::UiRect* reached = ui->HandlerAt(at);
    if (!reached || &reached->object() != &match.control->object()) return false;
  }
  input->QueuePointerDown(at);
  input->QueuePointerUp(at);
  return true;
}

}  // namespace velmo::bot

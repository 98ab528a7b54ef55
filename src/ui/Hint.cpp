/*
 * Shows a message and schedules the hiding by name; the call comes back through CallNamed.
 */
#include "ui/Hint.h"

#include "platform/scene/Object.h"
#include "ui/Bind.h"

namespace velmo {

void Hint::Show(const std::string& message) {
  object().SetActive(true);
  ui::SetText(text, message);
  Invoke("Hide", hideTime);
}

void Hint::Hide() { object().SetActive(false); }

void Hint::CallNamed(std::string_view name) {
  // This name must match the one Show passes to Invoke, or the line would never be hidden; other
  // names go to the base class.
  if (name == "Hide")
    Hide();
  else
    platform::Component::CallNamed(name);
}

}  // namespace velmo

#pragma once
// Finds a control for a script by its object's name ("btnPlay", "btnStarts[4]"),
// or by screen and name ("GameOverMenu/btnPlay": the control lies somewhere
// under an object of that name). Exactly one shown, enabled control must match;
// otherwise the answer says which of missing, ambiguous, hidden or disabled it was.

#include <string>
#include <string_view>

#include "platform/widgets/Controls.h"

namespace velmo::platform {

class Scene;

struct ControlMatch {
  Control* control = nullptr;  // null when `error` says why
  CanvasRect rect;
  std::string error;
  explicit operator bool() const { return control != nullptr; }
};

ControlMatch FindControl(const Scene& scene, std::string_view query);

class UiSystem;
// FindControl, and also that a finger at the control's centre would reach it
// (with `ui`, the scene's pointer routing): a control under another element
// does not count, and the error names what covers it.
ControlMatch FindReachableControl(const Scene& scene, UiSystem* ui, std::string_view query);

// "Screen/Parent/name" for messages.
std::string ObjectPath(const Object& object);

}  // namespace velmo::platform

/*
 * Resolves a script's query by scanning the scene's components, then can check through the pointer
 * routing that the control's centre is reachable. FindControl gathers the name matches and the
 * shown ones among them, and the two lists decide between an error and a result.
 * FindReachableControl starts from that result and withdraws the control when something else takes
 * the pointer.
 */
#include "platform/widgets/ControlLookup.h"

#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/UiSystem.h"

namespace velmo::platform {
namespace {

// Starts at the parent, so an object never counts as its own screen; an ancestor at any depth will
// do.
bool UnderScreen(const Object& o, std::string_view screen) {
  if (screen.empty()) return true;
  for (Object* p = o.parent(); p; p = p->parent())
    if (p->name() == screen) return true;
  return false;
}

std::string JoinPaths(const std::vector<Control*>& controls) {
  std::string out;
  for (size_t i = 0; i < controls.size(); ++i) out += (i ? ", " : "") + ObjectPath(controls[i]->object());
  return out;
}

}  // namespace

std::string ObjectPath(const Object& object) {
  std::string path = object.name();
  for (Object* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

ControlMatch FindControl(const Scene& scene, std::string_view query) {
  ControlMatch result;
  // Splits at the last slash: "Menu/btnPlay" gives screen "Menu" and name "btnPlay", while "Menu/"
  // leaves an empty name, refused below.
  size_t slash = query.rfind('/');
  std::string_view screen = slash == std::string_view::npos ? std::string_view() : query.substr(0, slash);
  std::string_view name = slash == std::string_view::npos ? query : query.substr(slash + 1);
  if (name.empty()) {
    result.error = "tap needs a control name, got \"" + std::string(query) + "\"";
    return result;
  }

  std::vector<Control*> all, shown;
  for (Component* c : scene.components()) {
    auto* control = dynamic_cast<Control*>(c);
    if (!control || control->object().isTemplate() || control->object().isDestroyed()) continue;
    if (control->object().name() != name || !UnderScreen(control->object(), screen)) continue;
    all.push_back(control);
    // A control without a UiRect counts as hidden, so the rect read for the result below is never
    // null.
    if (control->isActiveAndEnabled() && control->object().GetComponent<UiRect>()) shown.push_back(control);
  }

  std::string what = "control \"" + std::string(query) + "\"";
  // The order matters: shown[0] may be read only once the empty case has been ruled out.
  if (all.empty()) {
    result.error = "no " + what + " in the scene";
  } else if (shown.empty()) {
    result.error = what + " is hidden (" + JoinPaths(all) + ")";
  } else if (shown.size() > 1) {
    result.error = what + " is ambiguous: " + std::to_string(shown.size()) + " are shown (" + JoinPaths(shown) +
                   "); name its screen as SCREEN/NAME";
  } else if (!shown[0]->interactable) {
    result.error = what + " is disabled (" + ObjectPath(shown[0]->object()) + ")";
  } else {
    result.control = shown[0];
    result.rect = shown[0]->object().GetComponent<UiRect>()->CanvasBounds();
  }
  return result;
}

ControlMatch FindReachableControl(const Scene& scene, UiSystem* ui, std::string_view query) {
  ControlMatch match = FindControl(scene, query);
  if (!match || !ui) return match;
  const UiRect* reached = ui->HandlerAt(match.rect.Center());
  // Compares owning objects, because the hit is a UiRect and the match a Control, two components
  // of one object.
  if (!reached || &reached->object() != &match.control->object()) {
    match.error = "control \"" + std::string(query) + "\" is covered by " +
                  (reached ? ObjectPath(reached->object()) : std::string("a panel"));
    // Clearing the control makes the match test false; its rect stays filled in.
    match.control = nullptr;
  }
  return match;
}

}  // namespace velmo::platform

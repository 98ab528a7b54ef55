#pragma once
// Every screen and overlay of the menus and the menu manager that owns them.

namespace velmo::platform {
class Scene;
}

namespace velmo::content::ui {

void BuildMenus(platform::Scene& scene);

}  // namespace velmo::content::ui

#pragma once
// The menu manager's own screens and overlays: the two top bars, the wallet
// panel, the about screen, the video-loading overlay, the speed lines, the
// hint line, the countdown after a continue and the canvas mask.

#include "platform/scene/Scene.h"
#include "ui/MenuManager.h"

namespace velmo::content::ui {

// Builds each of them and sets the matching fields of the manager.
void BuildOverlays(platform::Scene& scene, MenuManager& menus);

}  // namespace velmo::content::ui

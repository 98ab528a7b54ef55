#pragma once
// Draws an icon into the square centred in a rect.

#include "platform/widgets/Icon.h"
#include "platform/widgets/UiDrawList.h"
#include "platform/widgets/UiRect.h"

namespace velmo::platform {

void DrawIcon(UiDrawList& list, Icon icon, const CanvasRect& rect, Color color);

}  // namespace velmo::platform

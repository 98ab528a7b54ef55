#pragma once
// The interface's pictograms, drawn from simple shapes (no image files).

#include <string_view>

#include "platform/widgets/Graphics.h"
#include "platform/widgets/UiDrawList.h"
#include "platform/widgets/UiRect.h"

namespace velmo::content::art {

enum class Icon { None, Play, Pause, Home, Gear, Shop, Gem, Ball, Video, Close, Star, Wallet, Sound, Music, Vibration, Calm };

std::string_view IconName(Icon icon);
// Draws an icon into the square centred in a rect.
void DrawIcon(platform::UiDrawList& list, Icon icon, const platform::CanvasRect& rect, platform::Color color);
// What an Image draws for the icon; null for None (the image shows its shape).
platform::IconPainter PainterOf(Icon icon);

}  // namespace velmo::content::art

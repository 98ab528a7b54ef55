#pragma once
// The interface's pictograms, drawn from simple shapes (no image files).

#include <string_view>

namespace velmo::platform {

enum class Icon { None, Play, Pause, Home, Gear, Shop, Gem, Ball, Video, Close, Star, Wallet };

std::string_view IconName(Icon icon);

}  // namespace velmo::platform

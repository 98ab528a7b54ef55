#pragma once
// The one table of the names the outside world uses: the tags and physics
// layer of scene content, the screens and overlays (as the trace and scripts
// name them), the controls a script or the bot taps ("SCREEN/CONTROL"), and
// the canvas. The content builds with them, the bot reads them, a script's
// `tap` and `wait-until screen=` are checked against them, and
// `velmo --list-names` prints them.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmo::names {

// Tags.
inline constexpr std::string_view kPath = "Path";
inline constexpr std::string_view kDinamond = "Dinamond";  // gems
inline constexpr std::string_view kBoost = "Boost";
inline constexpr std::string_view kBoostII = "Boost II";
inline constexpr std::string_view kFalling = "Falling";
inline constexpr std::string_view kFinish = "Finish";
inline constexpr std::string_view kNextLevel = "NextLevel";
inline constexpr std::string_view kCashBox = "CashBox";
inline constexpr std::string_view kGuidepost = "Guidepost";
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kColliderFollow = "ColliderFollow";  // the drag plane
inline constexpr std::string_view kMainCamera = "MainCamera";

// The physics layer of the drag plane.
inline constexpr int kDragPlaneLayer = 8;
// The gems' layer, and the magnet's, which meets the gems' alone: the magnet's
// reach around the ball then makes no pairs with the track it rolls through.
inline constexpr int kGemLayer = 9;
inline constexpr int kMagnetLayer = 10;

struct Screen {
  std::string_view name;
  std::vector<std::string_view> controls;
};

// Every screen and overlay the trace reports, in the order the bot looks at
// them: what covers the others first (the advert, the video wait), then the
// screens a player acts on, then what is only shown.
std::span<const Screen> Screens();
const Screen* FindScreen(std::string_view name);

// Every name, one {KIND, NAME} a line: screen, control ("SCREEN/CONTROL"), tag, layer, canvas.
std::vector<std::pair<std::string, std::string>> All();

}  // namespace velmo::names

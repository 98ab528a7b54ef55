#include "bot/MenuPilot.h"

#include <array>

#include "platform/app/Telemetry.h"
#include "platform/widgets/ControlLookup.h"

namespace velmo::bot {
namespace {

// Overlays that mean "wait", then the screens the pilot acts on, topmost first.
constexpr std::array<std::string_view, 2> kWaitOverlays = {"AdOverlay", "videoLoading"};
constexpr std::array<std::string_view, 8> kScreens = {"RateUsMenu",    "AskingContinueMenu", "CashMenu",
                                                      "GameOverMenu",  "GameStartMenu",      "PauseMenu",
                                                      "GameSettingMenu", "ShopMenu"};

std::string Query(std::string_view screen, std::string_view name) {
  return std::string(screen) + "/" + std::string(name);
}

}  // namespace

std::optional<std::string> MenuPilot::FirstShown(const platform::Scene& scene, std::string_view screen,
                                                 std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    std::string query = Query(screen, name);
    if (platform::FindControl(scene, query)) return query;
  }
  return std::nullopt;
}

std::optional<std::string> MenuPilot::RequestVideo(std::optional<std::string> button) {
  if (!button || videoRequested_) return std::nullopt;
  videoRequested_ = true;
  return button;
}

std::optional<std::string> MenuPilot::NextTap(const platform::Scene& scene, const platform::Telemetry& telemetry,
                                              double now) {
  for (std::string_view overlay : kWaitOverlays)
    if (telemetry.IsScreenShown(overlay)) return std::nullopt;
  std::string_view shown;
  for (std::string_view screen : kScreens)
    if (telemetry.IsScreenShown(screen)) {
      shown = screen;
      break;
    }
  if (shown != screen_) {
    screen_ = std::string(shown);
    screenSince_ = now;
    videoRequested_ = false;
  }
  if (shown.empty() || now - screenSince_ < options_.settleSeconds) return std::nullopt;
  return Choose(scene, shown);
}

std::optional<std::string> MenuPilot::Choose(const platform::Scene& scene, std::string_view screen) {
  if (screen == "RateUsMenu") return FirstShown(scene, screen, {"btnClose"});
  if (screen == "AskingContinueMenu") {
    if (options_.continueByVideo && !videoRequested_)
      return RequestVideo(FirstShown(scene, screen, {"btnWatchVideo", "btnWatchVideo1"}));
    // Once the video was asked for, the countdown decides; without one, skip when it shows.
    return options_.continueByVideo ? std::nullopt : FirstShown(scene, screen, {"btnSkip"});
  }
  if (screen == "CashMenu") return RequestVideo(FirstShown(scene, screen, {"btnOpenBox", "btnOpenBox1"}));
  if (screen == "GameOverMenu" || screen == "GameStartMenu") {
    if (auto refill = FirstShown(scene, screen, {"btnGainBall"})) return RequestVideo(refill);
    videoRequested_ = false;
    return FirstShown(scene, screen, {"btnPlay"});
  }
  if (screen == "PauseMenu") return FirstShown(scene, screen, {"btnResume"});
  return FirstShown(scene, screen, {"btnBack"});
}

}  // namespace velmo::bot

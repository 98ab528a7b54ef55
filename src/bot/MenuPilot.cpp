/*
 * Works out the next menu tap from the screens telemetry reports as shown. NextTap takes the first
 * one in the names table that is not passed over, restarts its timer and video flag when that
 * screen changes, and once it has settled lets Choose turn it into a control query.
 */
#include "bot/MenuPilot.h"

#include "core/Names.h"
#include "platform/app/Telemetry.h"
#include "platform/widgets/ControlLookup.h"

namespace velmo::bot {
namespace {

// What the pilot does on each screen it meets, looking down the names table.
enum class Seen { Wait, LookBelow, Act };

// A name not listed here counts as Act, so an unknown screen stops the search and ends up in
// stuckOn_.
Seen WhatToDo(std::string_view screen) {
  if (screen == "AdOverlay" || screen == "videoLoading") return Seen::Wait;
  // Shown during a run or over every screen; the screen below them decides.
  if (screen == "GamingMenu" || screen == "top" || screen == "top1" || screen == "hint" ||
      screen == "timeRespawnTxt" || screen == "speedLine" || screen == "canvasMask")
    return Seen::LookBelow;
  return Seen::Act;
}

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

// A missing button does not use up the request, so one that shows later on the same visit is still
// tapped.
std::optional<std::string> MenuPilot::RequestVideo(std::optional<std::string> button) {
  if (!button || videoRequested_) return std::nullopt;
  videoRequested_ = true;
  return button;
}

std::optional<std::string> MenuPilot::NextTap(const platform::Scene& scene, const platform::Telemetry& telemetry,
                                              double now) {
  stuckOn_.clear();
  std::string_view shown;
  for (const names::Screen& screen : names::Screens()) {
    if (!telemetry.IsScreenShown(screen.name)) continue;
    const Seen seen = WhatToDo(screen.name);
    // Leaving before the change check keeps screen_ and videoRequested_ as they were, so coming
    // back from the video to the same screen does not ask for a second one.
    if (seen == Seen::Wait) return std::nullopt;
    if (seen == Seen::Act) {
      shown = screen.name;
      break;
    }
  }
  // With no screen to act on, shown is empty and clears screen_, so the same screen showing again
  // counts as a new visit.
  if (shown != screen_) {
    screen_ = std::string(shown);
    screenSince_ = now;
    videoRequested_ = false;
  }
  // With the default 0.3, a screen first met at 10.0 gives nothing at 10.2 and may give a tap at
  // 10.4.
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
    // While the refill button shows, Play is held back even after the request is spent. Once it is
    // gone the flag is cleared, so a later refill on this same screen can be requested.
    if (auto refill = FirstShown(scene, screen, {"btnGainBall"})) return RequestVideo(refill);
    videoRequested_ = false;
    return FirstShown(scene, screen, {"btnPlay"});
  }
  if (screen == "PauseMenu") return FirstShown(scene, screen, {"btnResume"});
  if (screen == "GameSettingMenu" || screen == "ShopMenu") return FirstShown(scene, screen, {"btnBack"});
  if (screen == "paypal") return FirstShown(scene, screen, {"btnClosePaypal"});
  if (screen == "about") return FirstShown(scene, screen, {"btnCloseAbout"});
  stuckOn_ = std::string(screen);
  return std::nullopt;
}

}  // namespace velmo::bot

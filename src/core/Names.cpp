/*
 * Holds the screens and their controls in one ordered table, which the lookups read and All
 * flattens into printable pairs. Tags come from a separate array, while the layer and canvas
 * entries are put together from constants. Table order matters to callers, because Screens hands
 * it out as it stands.
 */
#include "core/Names.h"

#include <array>

#include "platform/math/Canvas.h"

namespace velmo::names {
namespace {

const std::vector<Screen>& Table() {
  // Built on first use and never changed, so the spans and pointers handed out stay valid until
  // the process ends.
  static const std::vector<Screen> screens = {
      {"AdOverlay", {"btnCloseAd"}},
      {"videoLoading", {}},
      {"RateUsMenu",
       {"btnStarts[0]", "btnStarts[1]", "btnStarts[2]", "btnStarts[3]", "btnStarts[4]", "btnSubmit", "btnClose"}},
      {"AskingContinueMenu", {"btnWatchVideo", "btnWatchVideo1", "btnSkip"}},
      {"CashMenu", {"btnOpenBox", "btnOpenBox1"}},
      {"GameOverMenu", {"btnGainBall1", "sliderSensitivity", "btnPlay", "btnGainBall", "btnHome", "btnShop",
                        "btnSetting"}},
      {"GameStartMenu", {"btnPlay", "btnGainBall", "btnShop", "btnSetting"}},
      {"PauseMenu", {"btnResume", "btnRestart", "btnHome", "btnSetting"}},
      {"GameSettingMenu", {"togSound", "togMusic", "togVibration", "togReducedMotion", "btnAbout", "btnBack"}},
      {"ShopMenu", {"btnLast", "btnNext", "btnBuy", "btnBack"}},
      {"paypal", {"btnClosePaypal"}},
      {"about", {"btnStorePage", "btnCommunity", "btnPrivacy", "btnTerms", "btnCloseAbout"}},
      {"GamingMenu", {"btnPause"}},
      {"top", {"btnPaypal"}},
      {"top1", {}},
      {"hint", {}},
      {"timeRespawnTxt", {}},
      {"speedLine", {}},
      {"canvasMask", {}},
  };
  return screens;
}

// A tag added to the header shows up in All only once it is listed here and the count raised.
constexpr std::array<std::string_view, 12> kTags = {kPath,     kDinamond, kBoost,     kBoostII,   kFalling,
                                                     kFinish,   kNextLevel, kCashBox, kGuidepost, kPlayer,
                                                     kColliderFollow, kMainCamera};

}  // namespace

std::span<const Screen> Screens() { return Table(); }

// The match is exact, including case: "about" is found, "About" gives null.
const Screen* FindScreen(std::string_view name) {
  for (const Screen& s : Table())
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> All() {
  std::vector<std::pair<std::string, std::string>> all;
  for (const Screen& s : Table()) all.emplace_back("screen", s.name);
  // A second pass, so every screen comes before the first control; a control reads like
  // "GamingMenu/btnPause".
  for (const Screen& s : Table())
    for (std::string_view c : s.controls) all.emplace_back("control", std::string(s.name) + "/" + std::string(c));
  for (std::string_view tag : kTags) all.emplace_back("tag", tag);
  // The number and the tag share one entry: "8 ColliderFollow".
  all.emplace_back("layer", std::to_string(kDragPlaneLayer) + " " + std::string(kColliderFollow));
  // Cast to int so that the size prints without decimals.
  all.emplace_back("canvas", std::to_string(static_cast<int>(platform::kCanvasWidth)) + "x" +
                                 std::to_string(static_cast<int>(platform::kCanvasHeight)));
  return all;
}

}  // namespace velmo::names

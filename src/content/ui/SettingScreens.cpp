// The settings and the rate-us panel.

#include <string>

#include "content/ui/Screens.h"
#include "content/ui/UiKit.h"
#include "ui/GameSettingMenu.h"
#include "ui/RateUsMenu.h"

namespace velmo::content::ui {

using art::Icon;
using platform::Object;

namespace {

// Sets both how many stars are built and how far the row is shifted to stay centred.
constexpr int kStars = 5;

struct SwitchRow {
  platform::Toggle* toggle;
  platform::Label* caption;
};

// Builds one row and hands back the two parts the menu has to keep. The row hangs from the panel's
// top edge, y pixels down, and `what` is both the visible name and the start of the row's object
// name.
SwitchRow SettingRow(Object& panel, const std::string& what, Icon icon, const std::string& toggleName,
                     const std::string& captionName, float y) {
  Object& row = Panel(panel, what + "Row", {{0.5f, 0}, {0, y}, {720, 150}}, look::kRow, 40).object();
  Picture(row, "icon", icon, {{0, 0.5f}, {30, 0}, {80, 80}}, look::kMuted);
  Text(row, "name", what, {{0, 0.5f}, {130, 0}, {270, 80}}, look::kBody, look::kText, true, platform::TextAlign::Left)
      .style.wrap = false;
  // The toggle is 187.2 wide and 20 in from the right, so it reaches 207.2 pixels into the row;
  // ending the caption at 222 clears it. The caption starts at 418 of 720, 18 pixels after the
  // name's box ends.
  platform::Label& caption = Text(row, captionName, "ON", {{1, 0.5f}, {-222, 0}, {80, 70}}, look::kSmall,
                                  look::kMuted, true, platform::TextAlign::Right);
  platform::Toggle& toggle = Switch(row, toggleName, {{1, 0.5f}, {-20, 0}, {look::kTouch * 1.3f, look::kTouch}});
  return {&toggle, &caption};
}

}  // namespace

Object& BuildSettings(platform::Scene& scene) {
  Object& root = Screen(scene, "GameSettingMenu", 10, true);
  auto& menu = root.AddComponent<GameSettingMenu>();
  Object& panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 40}, {840, 1320}}).object();
  Text(panel, "title", "SETTINGS", {{0.5f, 0}, {0, 60}, {740, 120}}, look::kTitle, look::kText, true);
  // Rows are 150 high and start 165 apart, so the last one ends at 855. ABOUT is placed from the
  // panel's bottom and begins at 956, which leaves no room for a fifth row at this panel height.
  SwitchRow sound = SettingRow(panel, "SOUND", Icon::Sound, "togSound", "soundStateTxt", 210);
  SwitchRow music = SettingRow(panel, "MUSIC", Icon::Music, "togMusic", "musicStateTxt", 375);
  SwitchRow vibration = SettingRow(panel, "VIBRATION", Icon::Vibration, "togVibration", "vibrationStateTxt", 540);
  SwitchRow calm = SettingRow(panel, "CALM MOTION", Icon::Calm, "togReducedMotion", "reducedMotionStateTxt", 705);
  menu.togReducedMotion = calm.toggle;
  menu.reducedMotionStateTxt = calm.caption;
  menu.togSound = sound.toggle;
  menu.soundStateTxt = sound.caption;
  menu.togMusic = music.toggle;
  menu.musicStateTxt = music.caption;
  menu.togVibration = vibration.toggle;
  menu.vibrationStateTxt = vibration.caption;
  menu.btnAbout = &Button(panel, "btnAbout", "ABOUT", Icon::Star, {{0.5f, 1}, {0, -220}, {600, look::kTouch}});
  menu.btnBack = &Button(panel, "btnBack", "BACK", Icon::Home, {{0.5f, 1}, {0, -50}, {600, look::kTouch}}, look::kPrimary);
  return root;
}

Object& BuildRateUs(platform::Scene& scene) {
  // Order 35 draws this panel above the screens built with order 10, such as the settings.
  Object& root = Screen(scene, "RateUsMenu", 35, true);
  auto& menu = root.AddComponent<RateUsMenu>();
  Object& panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {860, 760}}).object();
  // The title sits below the close button in the corner, clear of it.
  Text(panel, "title", "ENJOYING VELMO?", {{0.5f, 0}, {0, 170}, {760, 100}}, look::kHeading, look::kText, true);
  Text(panel, "ask", "Tell us how it rolls", {{0.5f, 0}, {0, 270}, {760, 60}}, look::kBody, look::kMuted);
  constexpr float kStep = look::kTouch + 12;
  for (int i = 0; i < kStars; ++i) {
    const std::string index = "[" + std::to_string(i) + "]";
    // Centres the row on the panel: with five stars and a step of 156, x runs -312, -156, 0, 156,
    // 312.
    const float x = (static_cast<float>(i) - (kStars - 1) * 0.5f) * kStep;
    Object& star = Group(panel, "btnStarts" + index, {{0.5f, 0}, {x, 360}, {look::kTouch, look::kTouch}});
    menu.btnStarts.emplace_back(&star.AddComponent<platform::Button>());
    // Picture turns raycasts off, and the star's group has a rect but no image, so the empty star
    // is what takes the touch for the button.
    Picture(star, "empty", Icon::Star, {{0.5f, 0.5f}, {0, 0}, {130, 130}}, look::kNeutral).raycastTarget = true;
    // Added in the same pass as the button, so index i means the same star in both lists.
    menu.starts.emplace_back(&Picture(star, "starts" + index, Icon::Star, {{0.5f, 0.5f}, {0, 0}, {130, 130}},
                                      look::kGold)
                                  .object());
  }
  menu.btnSubmit = &Button(panel, "btnSubmit", "SUBMIT", Icon::None, {{0.5f, 1}, {0, -60}, {520, 150}}, look::kPrimary);
  // The button covers 16 to 160 pixels below the panel's top, and the title starts at 170.
  menu.btnClose = &RoundButton(panel, "btnClose", Icon::Close, {{1, 0}, {-16, 16}, {look::kTouch, look::kTouch}}, look::kDanger);
  return root;
}

}  // namespace velmo::content::ui

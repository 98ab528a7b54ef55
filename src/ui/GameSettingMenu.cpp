/*
 * Shows the stored switches and writes each change back to PlayerData. OnCreate first presets
 * every toggle and caption, then binds the handlers; each handler stores the new value, asks for a
 * click sound and rewrites its caption. Back and about go through MenuManager, which owns the
 * screen switching.
 */
#include "ui/GameSettingMenu.h"

#include <string_view>

#include "audio/SoundManager.h"
#include "core/PlayerData.h"
#include "ui/Bind.h"
#include "ui/MenuManager.h"

namespace velmo {
namespace {

std::string_view Caption(bool on) { return on ? "ON" : "OFF"; }

// Sets the toggle without notifying, so that showing the stored state is not taken for a tap,
// which would ask for a click sound and, for music, start or stop playback.
void Preset(const platform::Ref<platform::Toggle>& toggle, const platform::Ref<platform::Label>& caption, bool on) {
  if (platform::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
  ui::SetText(caption, Caption(on));
}

}  // namespace

void GameSettingMenu::OnCreate() {
  Preset(togSound, soundStateTxt, PlayerData::isSoundOpen());
  Preset(togMusic, musicStateTxt, PlayerData::isMusicOpen());
  Preset(togVibration, vibrationStateTxt, PlayerData::isVibrationOpen());
  Preset(togReducedMotion, reducedMotionStateTxt, PlayerData::reducedMotion());
  ui::BindValue(togSound, *this, &GameSettingMenu::OnClickSound);
  ui::BindValue(togMusic, *this, &GameSettingMenu::OnClickMusic);
  ui::BindValue(togVibration, *this, &GameSettingMenu::OnClickVibration);
  ui::BindValue(togReducedMotion, *this, &GameSettingMenu::OnClickReducedMotion);
  if (MenuManager* menus = MenuManager::Instance()) ui::Bind(btnBack, *menus, &MenuManager::HideSetting);
  ui::Bind(btnAbout, *this, &GameSettingMenu::OnClickAbout);
}

void GameSettingMenu::OnClickSound(bool on) {
  // Stored before the click is requested, so whatever reads the setting from here on finds the new
  // choice.
  PlayerData::isSoundOpen(on);
  SoundManager::Click();
  ui::SetText(soundStateTxt, Caption(on));
}

void GameSettingMenu::OnClickMusic(bool on) {
  PlayerData::isMusicOpen(on);
  SoundManager::Click();
  ui::SetText(musicStateTxt, Caption(on));
  // The stored flag is followed by a direct start or stop, so the switch acts on the music at
  // once.
  if (on)
    SoundManager::PlayMusic();
  else
    SoundManager::StopMusic();
}

void GameSettingMenu::OnClickVibration(bool on) {
  PlayerData::isVibrationOpen(on);
  SoundManager::Click();
  ui::SetText(vibrationStateTxt, Caption(on));
}

void GameSettingMenu::OnClickReducedMotion(bool on) {
  PlayerData::reducedMotion(on);
  SoundManager::Click();
  ui::SetText(reducedMotionStateTxt, Caption(on));
}

void GameSettingMenu::OnClickAbout() {
  SoundManager::Click();
  // ShowAbout hides this screen, and closing the about screen brings it back.
  if (MenuManager* menus = MenuManager::Instance()) menus->ShowAbout();
}

}  // namespace velmo

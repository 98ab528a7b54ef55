/*
 * Passes the pause screen's buttons on to GameManager, which changes the game's phase, and
 * settings to MenuManager. The handlers switch no screens themselves, and without a GameManager
 * they only ask for the click sound.
 */
#include "ui/PauseMenu.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "ui/Bind.h"
#include "ui/MenuManager.h"

namespace velmo {

void PauseMenu::OnCreate() {
  ui::Bind(btnResume, *this, &PauseMenu::OnClickResume);
  ui::Bind(btnRestart, *this, &PauseMenu::OnClickRestart);
  ui::Bind(btnHome, *this, &PauseMenu::OnClickHome);
  if (MenuManager* menus = MenuManager::Instance()) ui::Bind(btnSetting, *menus, &MenuManager::ShowSetting);
}

void PauseMenu::OnClickResume() {
  SoundManager::Click();
  if (GameManager* gm = GameManager::Instance()) gm->ResumeGame();
}

void PauseMenu::OnClickRestart() {
  SoundManager::Click();
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The count is read at the moment of the click: with 0 balls the player goes to the main menu,
  // with 1 or more the run restarts.
  if (PlayerData::BallCount() <= 0)
    gm->BackToMain();
  else
    gm->ReStartGame();
}

void PauseMenu::OnClickHome() {
  SoundManager::Click();
  if (GameManager* gm = GameManager::Instance()) gm->BackToMain();
}

}  // namespace velmo

/*
 * Runs the start screen, where the ball count decides between playing and refilling. OnCreate
 * binds the buttons and reads the count; the reward of a refill video adds balls and reads it
 * again. Enabling and disabling the screen also shows and hides mainBall.
 */
#include "ui/GameStartMenu.h"

#include "core/Counters.h"
#include "audio/SoundManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "host/AdMgr.h"
#include "host/AnalysisMgr.h"
#include "ui/Bind.h"
#include "ui/MenuManager.h"

namespace velmo {

void GameStartMenu::OnCreate() {
  ui::Bind(btnPlay, *this, &GameStartMenu::OnClickPlay);
  if (MenuManager* menus = MenuManager::Instance()) {
    ui::Bind(btnShop, *menus, &MenuManager::ShowShop);
    ui::Bind(btnSetting, *menus, &MenuManager::ShowSetting);
  }
  ui::Bind(btnGainBall, *this, &GameStartMenu::OnClickGainBall);
  RefreshBallDisplay();
}

void GameStartMenu::OnEnable() {
  ui::SetShown(mainBall, true);
  // Decided again on every enable, so the reminder is gone once the player returns from the shop,
  // whose opening records ClickedShop.
  ui::SetShown(shopRemind, !PlayerData::ClickedShop());
}

void GameStartMenu::OnDisable() { ui::SetShown(mainBall, false); }

// With no balls, play stays visible but cannot be pressed, and the refill button takes the place
// of topToRun.
void GameStartMenu::RefreshBallDisplay() {
  const bool noBalls = PlayerData::BallCount() <= 0;
  ui::SetShown(topToRun, !noBalls);
  ui::SetShown(btnGainBall, noBalls);
  ui::SetInteractable(btnPlay, !noBalls);
}

void GameStartMenu::OnClickPlay() {
  SoundManager::Click();
  if (GameManager* gm = GameManager::Instance()) gm->StartGame();
}

void GameStartMenu::OnClickGainBall() {
  SoundManager::Click();
  AdMgr::ShowVideoAdv(RewardAction(*this, &GameStartMenu::GainBallCallback));
}

void GameStartMenu::GainBallCallback() {
  PlayerData::BallCount(SaturatingAdd(PlayerData::BallCount(), GameData::watchVideoGainBallCount));
  // Reads the count stored just above, so it has to come after it.
  RefreshBallDisplay();
  AnalysisMgr::VideoReward(VideoRewardType::GainBall);
}

}  // namespace velmo

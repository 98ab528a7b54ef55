/*
 * Fills the end-of-run screen when the component is created; after that its handlers change it.
 * Run figures come from GameManager and stored ones from PlayerData, and the ball count decides
 * whether play or the refill button is offered. A refill click asks AdMgr for a video, whose
 * reward callback adds balls and then redraws that choice.
 */
#include "ui/GameOverMenu.h"

#include <string>

#include "core/Counters.h"
#include "audio/SoundManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "host/AdMgr.h"
#include "host/AnalysisMgr.h"
#include "ui/Bind.h"
#include "ui/MenuManager.h"
#include "ui/NumberText.h"

namespace velmo {

void GameOverMenu::OnCreate() {
  GameManager* gm = GameManager::Instance();
  ui::SetText(bestDistanceTxt, std::to_string(PlayerData::BestDistance()));
  // With no GameManager, the run's figures fall back to 0 and the new-best mark is hidden.
  ui::SetText(curDistanceTxt, std::to_string(gm ? gm->ballDistance() : 0));
  ui::SetShown(newBestObj, gm && gm->isNewBest);
  ui::SetText(gainDiamondCountTxt, std::to_string(gm ? gm->CollectDiamondCount() : 0));
  ui::Bind(btnPlay, *this, &GameOverMenu::OnClickPlay);
  ui::Bind(btnGainBall, *this, &GameOverMenu::OnClickGainBall);
  ui::Bind(btnGainBall1, *this, &GameOverMenu::OnClickGainBall);
  ui::Bind(btnHome, *this, &GameOverMenu::OnClickHome);
  if (MenuManager* menus = MenuManager::Instance()) {
    ui::Bind(btnShop, *menus, &MenuManager::ShowShop);
    ui::Bind(btnSetting, *menus, &MenuManager::ShowSetting);
  }
  ui::BindValue(sliderSensitivity, *this, &GameOverMenu::OnChangeSensitivity);
  const float stored = PlayerData::sensitivity();
  if (platform::Slider* slider = sliderSensitivity.get()) slider->value(stored);
  // Called directly so that the caption is written even when the scene has no slider; it stores
  // the value just read back unchanged.
  OnChangeSensitivity(stored);
  RefreshPlayDisplay();
}

void GameOverMenu::OnChangeSensitivity(float value) {
  ui::SetText(sensitivityTxt, ui::FixedTwoDecimals(value));
  PlayerData::sensitivity(value);
}

void GameOverMenu::RefreshPlayDisplay() {
  const int32_t balls = PlayerData::BallCount();
  ui::SetText(ballCountTxt, std::to_string(balls));
  if (balls <= 0) {
    ui::SetShown(btnPlay, false);
    ui::SetShown(btnGainBall, true);
  } else {
    ui::SetShown(btnPlay, true);
    ui::SetShown(btnGainBall, false);
    ui::SetShown(btnGainBall1, false);
  }
}

void GameOverMenu::OnClickPlay() {
  SoundManager::Click();
  if (GameManager* gm = GameManager::Instance()) gm->ReStartGame();
  AdMgr::ShowNext();
}

void GameOverMenu::OnClickGainBall() {
  SoundManager::Click();
  AdMgr::ShowVideoAdv(RewardAction(*this, &GameOverMenu::GainBallCallback));
}

void GameOverMenu::GainBallCallback() {
  PlayerData::BallCount(SaturatingAdd(PlayerData::BallCount(), GameData::watchVideoGainBallCount));
  // Must follow the store above, because the refresh reads the count back from PlayerData: going
  // from 0 balls to a positive count swaps the refill button for play.
  RefreshPlayDisplay();
  AnalysisMgr::VideoReward(VideoRewardType::GainBall);
}

void GameOverMenu::OnClickHome() {
  SoundManager::Click();
  if (GameManager* gm = GameManager::Instance()) gm->BackToMain();
}

}  // namespace velmo

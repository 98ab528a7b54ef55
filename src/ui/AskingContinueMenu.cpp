/*
 * Runs the countdown of the continue offer and the ways out of it. OnFrame lowers leftTime unless
 * HeldByVideo stops it, and once the time is used up takes the same path as a tap on skip. A tap
 * on a video button asks for the video and starts the hold; the reward comes back through
 * Continue, which checks that the offer still stands before it respawns the ball.
 */
#include "ui/AskingContinueMenu.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/GameStateData.h"
#include "core/PlayerData.h"
#include "host/AdMgr.h"
#include "host/AnalysisMgr.h"
#include "platform/app/Engine.h"
#include "ui/Bind.h"
#include "ui/MenuManager.h"

namespace velmo {

void AskingContinueMenu::OnCreate() {
  GameManager* gm = GameManager::Instance();
  ui::SetText(bestDistanceTxt, std::to_string(PlayerData::BestDistance()));
  ui::SetText(curDistanceTxt, std::to_string(gm ? gm->ballDistance() : 0));
  ui::SetShown(newBestObj, gm && gm->isNewBest);
  ui::SetShown(btnSkip, false);
  leftTime = GameData::respawnTime;
  ui::Bind(btnWatchVideo, *this, &AskingContinueMenu::OnClickWatchVideo);
  ui::Bind(btnWatchVideo1, *this, &AskingContinueMenu::OnClickWatchVideo);
  ui::Bind(btnSkip, *this, &AskingContinueMenu::OnClickSkip);
  const int32_t percent = gm ? gm->CollectCashCount() : 0;
  if (percent <= 0) {
    ui::SetShown(cashObj, false);
  } else {
    ui::SetText(cashPencentTxt, std::to_string(percent) + "%");
    ui::SetShown(cashObj, true);
    if (platform::UiRect* panel = askPanelTr.get()) panel->position = {cashPos.x, cashPos.y};
  }
  // Both video buttons are bound to the same handler, and just one of them is shown.
  const bool nonOrganic = GameStateData::IsNonOrganic();
  ui::SetShown(btnWatchVideo, !nonOrganic);
  ui::SetShown(btnWatchVideo1, nonOrganic);
  // The call arrives through CallNamed, so this string must match the one compared there.
  Invoke("ShowSkip", kSkipDelay);
}

void AskingContinueMenu::OnFrame() {
  const float dt = engine().clock().deltaTime();
  if (HeldByVideo(dt)) return;
  if (leftTime > 0) {
    // The frame that reaches zero still draws the empty ring; the skip follows on the next frame
    // that is not held.
    leftTime = std::clamp(leftTime - dt, 0.0f, GameData::respawnTime);
    if (platform::Image* ring = timerImg.get()) ring->fillAmount = leftTime / GameData::respawnTime;
  } else {
    OnClickSkip();
  }
}

bool AskingContinueMenu::HeldByVideo(float dt) {
  // As soon as one condition fails the request is forgotten, so a video shown for another reason,
  // or this one past the limit, cannot stop the countdown again without a new tap.
  if (!videoAsked_ || !AdMgr::VideoShowing() || videoHeld_ >= kVideoHoldLimit) {
    videoAsked_ = false;
    return false;
  }
  videoHeld_ += dt;
  return true;
}

void AskingContinueMenu::ShowSkip() { ui::SetShown(btnSkip, true); }

void AskingContinueMenu::CallNamed(std::string_view name) {
  if (name == "ShowSkip")
    ShowSkip();
  else
    platform::Component::CallNamed(name);
}

void AskingContinueMenu::OnClickSkip() {
  MenuManager* menus = MenuManager::Instance();
  GameManager* gm = GameManager::Instance();
  if (!menus) return;
  if (!gm || gm->CollectCashCount() <= 0)
    menus->ShowGameOver();
  else
    menus->ShowCash();
}

void AskingContinueMenu::OnClickWatchVideo() {
  SoundManager::Click();
  AdMgr::ShowVideoAdv(RewardAction(*this, &AskingContinueMenu::Continue));
  videoAsked_ = true;
  // Each tap starts the hold limit afresh.
  videoHeld_ = 0;
}

void AskingContinueMenu::Continue() {
  GameManager* gm = GameManager::Instance();
  // The video can complete long after the tap, so the screen and the game state are checked here
  // and not when the video is asked for.
  if (!object().activeInHierarchy() || !gm || gm->state() != GameManager::State::GameOver) {
    engine().log().Info("continue video completed after the offer had ended: no continue");
    return;
  }
  gm->Respawn();
  AnalysisMgr::VideoReward(VideoRewardType::Respawn);
}

}  // namespace velmo

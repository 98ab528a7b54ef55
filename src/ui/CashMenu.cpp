#include "ui/CashMenu.h"

#include <algorithm>

#include "core/Counters.h"
#include "core/Extentions.h"
#include "core/GameManager.h"
#include "core/GameStateData.h"
#include "core/PlayerData.h"
#include "host/AdMgr.h"
#include "host/AnalysisMgr.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "ui/Bind.h"
#include "ui/MenuManager.h"

namespace velmo {
namespace {

// The reward of a box share, truncated, and kept under the headroom left below the ceiling.
int32_t CappedReward(int32_t boxCash, int32_t percent) {
  const int64_t reward = static_cast<int64_t>(boxCash) * percent / 100;
  const int64_t headroom = std::max<int64_t>(0, GameStateData::CanGainCashCount());
  return static_cast<int32_t>(std::clamp<int64_t>(reward, 0, headroom));
}

}  // namespace

void CashMenu::OnCreate() {
  GameManager* gm = GameManager::Instance();
  rewardCount = gm ? CappedReward(gm->CashRewardCount(), gm->CollectCashCount()) : 0;
  const int32_t percent = gm ? gm->CollectCashCount() : 0;
  const int32_t gems = gm ? gm->CollectDiamondCount() : 0;
  ui::Bind(btnOpenBox, *this, &CashMenu::OnClickOpenBox);
  ui::Bind(btnOpenBox1, *this, &CashMenu::OnClickOpenBox);
  ui::SetText(cashRewardPercentTxt, "Cash collect " + std::to_string(percent) + " %");
  ui::SetText(remindTxt, "Well done! You collect " + std::to_string(gems) + " gems and win " +
                             std::to_string(percent) + "% of cash as " + Extentions::ToCashString(rewardCount) + "!");
  Invoke("ShowSkip", kSkipDelay);
  StartRoutine(ChangeDisplayCount());
  const bool nonOrganic = GameStateData::IsNonOrganic();
  ui::SetShown(btnOpenBox, nonOrganic);
  ui::SetShown(btnOpenBox1, !nonOrganic);
}

platform::Routine CashMenu::ChangeDisplayCount() {
  const int32_t reward = rewardCount;
  const int32_t addCount = reward > 99 ? reward / 100 : 1;
  const int32_t steps = reward / addCount;
  if (platform::ParticleSystem* effect = particle.get()) {
    effect->settings.duration = waitTime * static_cast<float>(steps);
    effect->Play();
  }
  // One step per waitTime of game time, however many of them a frame spans: a
  // step shorter than a frame would otherwise stretch the count-up to a frame a
  // step, and the figure would lag the win long after the sparkle ended.
  const double start = engine().clock().time();
  int32_t done = 0;
  while (true) {
    co_await platform::Seconds(waitTime);
    const double elapsed = engine().clock().time() - start;
    const double due = waitTime > 0 ? elapsed / waitTime + 1e-6 : steps + 1.0;
    const int32_t reached = std::max(done + 1, static_cast<int32_t>(std::min(due, steps + 1.0)));
    displayCount += addCount * (reached - done);
    done = reached;
    if (displayCount >= reward) break;
  }
}

void CashMenu::OnFrame() {
  scratch_ = Extentions::ToCashString(std::min(displayCount, rewardCount));
  ui::SetText(cashRewardTxt, scratch_);
  const platform::Input* input = engine().service<platform::Input>();
  if (input && input->GetBackKeyDown() && canSkip)
    if (MenuManager* menus = MenuManager::Instance()) menus->ShowGameOver();
}

void CashMenu::ShowSkip() { canSkip = true; }

void CashMenu::CallNamed(std::string_view name) {
  if (name == "ShowSkip")
    ShowSkip();
  else
    platform::Component::CallNamed(name);
}

void CashMenu::OnClickOpenBox() {
  AnalysisMgr::LuckBox();
  AdMgr::ShowVideoAdv(RewardAction(*this, &CashMenu::OpenBoxCallback));
}

void CashMenu::OpenBoxCallback() {
  if (paid_ || !object().activeInHierarchy()) {
    engine().log().Info("open-box video completed after the cash screen was left: nothing paid");
    return;
  }
  paid_ = true;
  // The ceiling may have been reached since the screen opened (never by this run, but stay safe).
  const int32_t balance = PlayerData::CashCount();
  const int32_t payout = std::clamp(rewardCount, 0, std::max(0, GameStateData::CanGainCashCount()));
  AnalysisMgr::LuckBalance(payout);
  PlayerData::CashCount(SaturatingAdd(balance, payout));
  if (MenuManager* menus = MenuManager::Instance()) {
    menus->ShowGameOver();
    if (!PlayerData::Rated() && PlayerData::RatedCount() <= 2) menus->ShowRateUs();
  }
  AnalysisMgr::VideoReward(VideoRewardType::Cash);
}

}  // namespace velmo

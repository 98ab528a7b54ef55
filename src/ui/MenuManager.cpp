/*
 * Switches the game's screens in answer to phase callbacks, button clicks and the back key. Most
 * switches go through HideAll, which clears one fixed list of screens, before the wanted one is
 * shown; closing settings or the shop lets AutoShow pick the screen from the game's state. Each
 * frame it also refreshes the balance texts, rereading PlayerData when the store's revision has
 * changed. It registers itself and subscribes to attribution changes in OnCreate, and unsubscribes
 * in OnDestroy.
 */
#include "ui/MenuManager.h"

#include "audio/SoundManager.h"
#include "core/Extentions.h"
#include "core/GameManager.h"
#include "core/GameStateData.h"
#include "core/Managers.h"
#include "core/PlayerData.h"
#include "host/AdMgr.h"
#include "host/AnalysisMgr.h"
#include "host/CrossAndroidMgr.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "ui/Bind.h"
#include "ui/GamingMenu.h"
#include "ui/Hint.h"
#include "ui/UiPop.h"

namespace velmo {
MenuManager* MenuManager::Instance() { return FindManager<MenuManager>(); }

void MenuManager::OnCreate() {
  EnterManager(*this);
  HideAll();
  ui::SetShown(canvasMask, true);
  ui::SetShown(GameStart, true);
  ui::Bind(btnPaypal, *this, &MenuManager::ShowPaypal);
  ui::Bind(btnClosePaypal, *this, &MenuManager::HidePaypal);
  ui::Bind(btnCloseAbout, *this, &MenuManager::HideAbout);
  ui::SetShown(cashRemind, !PlayerData::ClickedCash());
  // Sets the top bar for the current status; the subscription below covers later changes.
  UpdateOrganicState();
  // The callback holds a Ref and checks it, so a call arriving after this manager is gone does
  // nothing.
  afSubscription_ = GameStateData::OnAFStatusChanged.Add([self = platform::Ref<MenuManager>(this)] {
    if (MenuManager* m = self.get()) m->UpdateOrganicState();
  });
  subscribed_ = true;
}

void MenuManager::OnDestroy() {
  // The flag, not the id, tells whether there is a subscription: the id starts at 0 even when
  // OnCreate never ran.
  if (subscribed_) GameStateData::OnAFStatusChanged.Remove(afSubscription_);
  subscribed_ = false;
}

// The video-loading window, the hint, the mask and the top bar are not on this list, so they
// outlast a change of screen. The speed lines and the countdown are on it and go with the screen.
void MenuManager::HideAll(const platform::Object* keep) {
  // These two are references to components, so their objects are fetched here; a missing one
  // becomes null and is skipped in the loop.
  platform::Object* gaming = gamingMenu ? &gamingMenu->object() : nullptr;
  platform::Object* countdown = timeRespawnTxt ? &timeRespawnTxt->object() : nullptr;
  for (platform::Object* screen : {GameStart.get(), GamePause.get(), GameOver.get(), AskMenu.get(), cashMenu.get(),
                                   settingMenu.get(), paypal.get(), shopMenu.get(), gaming, countdown, rateUs.get(),
                                   speedLine.get(), about.get()})
    if (screen && screen != keep) screen->SetActive(false);
}

void MenuManager::ShowOnly(const platform::Ref<platform::Object>& screen) {
  HideAll(screen.get());
  ui::SetShown(screen, true);
}

// Brings back the screen that belongs to the game's state after an overlay closes: settings opened
// from pause return to pause. During a run nothing is shown here, and without a GameManager
// nothing happens.
void MenuManager::AutoShow() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  switch (gm->state()) {
    case GameManager::State::GameOver:
      ui::SetShown(GameOver, true);
      break;
    case GameManager::State::Pause:
      ui::SetShown(GamePause, true);
      break;
    case GameManager::State::Menu:
      ui::SetShown(GameStart, true);
      break;
    case GameManager::State::Playing:
    case GameManager::State::Falling:
    case GameManager::State::Finish:
      break;
  }
}

void MenuManager::UpdateOrganicState() {
  const bool nonOrganic = GameStateData::IsNonOrganic();
  ui::SetShown(top, nonOrganic);
  ui::SetShown(top1, !nonOrganic);
}

void MenuManager::ShowGameStart() {
  SoundManager::Click();
  ShowOnly(GameStart);
}

void MenuManager::ShowGamePlay() {
  // Does by hand what ShowOnly does, since gamingMenu refers to a component and ShowOnly takes an
  // object reference.
  HideAll(gamingMenu ? &gamingMenu->object() : nullptr);
  ui::SetShown(gamingMenu, true);
}

void MenuManager::ShowCash() {
  SoundManager::Click();
  ShowOnly(cashMenu);
}

void MenuManager::ShowGameOver() {
  SoundManager::Click();
  ShowOnly(GameOver);
  AnalysisMgr::GameEnd();
}

void MenuManager::ShowSetting() {
  SoundManager::Click();
  ShowOnly(settingMenu);
}

void MenuManager::HideSetting() {
  SoundManager::Click();
  ui::SetShown(settingMenu, false);
  // ShowSetting hid the screen it was opened from, so that screen has to be shown again.
  AutoShow();
}

void MenuManager::ShowShop() {
  SoundManager::Click();
  ShowOnly(shopMenu);
  // The start screen reads this flag when it is enabled and then drops its shop reminder.
  PlayerData::ClickedShop(true);
}

void MenuManager::HideShop() {
  SoundManager::Click();
  HideAll();
  AutoShow();
}

void MenuManager::ShowPaypal() {
  // Recorded before the status check, so a tap clears the reminder even when the window does not
  // open for this player.
  PlayerData::ClickedCash(true);
  ui::SetShown(cashRemind, !PlayerData::ClickedCash());
  if (!GameStateData::IsNonOrganic()) return;
  AnalysisMgr::LuckWallet();
  SoundManager::Click();
  // Shown over the current screen without HideAll, so HidePaypal has nothing to restore.
  ui::SetShown(paypal, true);
}

void MenuManager::HidePaypal() {
  SoundManager::Click();
  ui::SetShown(paypal, false);
}

void MenuManager::ShowAbout() {
  ShowOnly(about);
}

void MenuManager::HideAbout() {
  ShowOnly(settingMenu);
}

void MenuManager::ShowRateUs() { ui::SetShown(rateUs, true); }
void MenuManager::ShowSpeedLine() { ui::SetShown(speedLine, true); }
void MenuManager::HideSpeedLine() { ui::SetShown(speedLine, false); }
void MenuManager::ShowVideoLoading() { ui::SetShown(videoLoading, true); }
void MenuManager::HideVideoLoading() { ui::SetShown(videoLoading, false); }

void MenuManager::ShowHint(const std::string& message) {
  if (Hint* h = hint.get()) h->Show(message);
}

void MenuManager::ShowGamePause() {
  ShowOnly(GamePause);
}

void MenuManager::ShowAsk() {
  ShowOnly(AskMenu);
}

void MenuManager::IPlay() { ShowGamePlay(); }
void MenuManager::IPause() { ShowGamePause(); }
void MenuManager::IUnPause() { ShowGamePlay(); }
void MenuManager::IOnRespawn() { StartRoutine(RespawnCo()); }

// The first end of a run offers the continue and marks it used when offered, not when accepted. At
// a later end, a collected share of 1 or more leads to the cash screen and 0 to the game-over
// screen.
void MenuManager::IGameOver() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (!gm->isUseRespawn) {
    engine().log().Debug("IGameOver unused");
    gm->isUseRespawn = true;
    ShowAsk();
  } else if (gm->CollectCashCount() >= 1) {
    ShowCash();
  } else {
    ShowGameOver();
  }
}

platform::Routine MenuManager::RespawnCo() {
  // Must come before the countdown is shown, because its HideAll hides the countdown text as well.
  ShowGamePlay();
  ui::SetShown(timeRespawnTxt, true);
  for (const char* count : {"3", "2", "1"}) {
    ui::SetText(timeRespawnTxt, count);
    SoundManager::PlaySfx(&SoundManager::soundCountdown);
    // Gives control back to the game between numbers; the three waits make the countdown last
    // about three seconds.
    co_await platform::Seconds(1);
  }
  ui::SetShown(timeRespawnTxt, false);
}

void MenuManager::ShowCount(const platform::Ref<platform::Label>& label, const std::string& text) {
  platform::Label* l = label.get();
  // Runs every frame, so an equal text ends here and neither rewrites the label nor restarts the
  // pulse.
  if (!l || l->text == text) return;
  // Filling an empty label is not a change of balance: "" to "50" stays still, while "50" to "60"
  // pulses if the label is visible.
  const bool first = l->text.empty();
  l->text.assign(text);
  if (auto* pop = l->object().GetComponent<ui::UiPop>(); pop && !first && l->object().activeInHierarchy())
    pop->SetTrigger("pulse");
}

void MenuManager::OnFrame() {
  // Revisions are never reused, not even by another store: the same one is the same values.
  if (const uint64_t revision = PlayerData::StoreRevision(); revision != countsRevision_) {
    // Both balances are read together with the revision they belong to; while it stays the same,
    // later frames use these copies.
    cash_ = PlayerData::CashCount();
    diamonds_ = PlayerData::StoreDiamond();
    countsRevision_ = revision;
  }
  ShowCount(cashCountTxt, cashText_.Get(cash_, Extentions::ToCashString));
  const std::string& diamonds = diamondText_.Get(diamonds_, [](int32_t n) { return std::to_string(n); });
  ShowCount(diamondCountTxt, diamonds);
  ShowCount(diamondCountTxt1, diamonds);
  CheckHide();
}

void MenuManager::CheckHide() {
  const platform::Input* input = engine().service<platform::Input>();
  if (!input || !input->GetBackKeyDown()) return;
  // The back key over the video-loading window closes the video it waits for.
  const platform::Object* loading = videoLoading.get();
  // With the window missing or hidden, the key press is passed on to CrossAndroidMgr instead.
  if (loading && loading->activeSelf())
    AdMgr::CloseVideoAdv();
  else
    CrossAndroidMgr::ReqHideLoadingRewardVideoWindow();
}

}  // namespace velmo

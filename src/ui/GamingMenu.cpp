/*
 * Keeps the in-game texts in step with GameManager on every frame and turns the pause button, the
 * back key and a move to the background into one pause request. OnCreate registers the screen as a
 * manager, which is how Instance() finds it, and notes the best distance that AnnounceNewBest
 * later compares the run against.
 */
#include "ui/GamingMenu.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/Managers.h"
#include "core/PlayerData.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "ui/Bind.h"
#include "ui/MenuManager.h"

namespace velmo {
namespace {

// "<n><suffix>".
std::string NumberWithSuffix(int32_t n, char suffix) {
  std::string out = std::to_string(n);
  out.push_back(suffix);
  return out;
}

}  // namespace

GamingMenu* GamingMenu::Instance() { return FindManager<GamingMenu>(); }

void GamingMenu::OnCreate() {
  EnterManager(*this);
  // Taken once at the start, so storing a new best during the run cannot move the mark being
  // beaten.
  bestBefore_ = PlayerData::BestDistance();
  ui::Bind(btnPause, *this, &GamingMenu::OnClickPause);
  ui::SetShown(boxObj, false);
  GameManager* gm = GameManager::Instance();
  // A box index of 0 or less counts as no box, as does a missing GameManager or cash box.
  const bool hasBox = gm && gm->cashBox && gm->cashBox->boxIndex > 0;
  ui::SetShown(boxAni, hasBox);
  if (hasBox)
    if (ui::UiPop* ani = boxAni.get()) ani->SetTrigger("show");
  RefreshDisplay();
}

void GamingMenu::OnFrame() {
  const platform::Input* input = engine().service<platform::Input>();
  if (input && input->GetBackKeyDown()) OnClickPause();
  RefreshDisplay();
}

void GamingMenu::OnDisable() { ui::SetShown(boxAni, false); }

void GamingMenu::OnAppPause(bool paused) {
  // A hidden in-game screen ignores the move to the background, so no pause is requested from
  // another menu.
  if (paused && object().activeInHierarchy()) OnClickPause();
}

void GamingMenu::OnClickPause() {
  SoundManager::Click();
  if (GameManager* gm = GameManager::Instance()) gm->PauseGame();
}

void GamingMenu::CrashedBox() { ui::SetShown(boxObj, true); }

void GamingMenu::RefreshDisplay() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Asked for every frame; the text is kept with the distance it was made from, so an unchanged
  // distance reuses it.
  ui::SetText(distanceTxt, distanceText_.Get(gm->ballDistance(), [](int32_t n) { return NumberWithSuffix(n, 'M'); }));
  AnnounceNewBest(gm->ballDistance());
  if (gm->CollectCashCount() > 0)
    ui::SetText(gainCashPercentTxt, shareText_.Get(gm->CollectCashCount(), [](int32_t n) { return NumberWithSuffix(n, '%'); }));
}

// With an earlier best of 120, a distance of 120 does nothing and 121 announces; announced_ then
// silences 122 and beyond.
void GamingMenu::AnnounceNewBest(int32_t distance) {
  // A first run has no best to beat: it is not announced.
  if (announced_ || bestBefore_ <= 0 || distance <= bestBefore_) return;
  announced_ = true;
  SoundManager::PlaySfx(&SoundManager::soundNewBest);
  if (MenuManager* menus = MenuManager::Instance()) menus->ShowHint("NEW BEST!");
  if (platform::Label* label = distanceTxt.get())
    if (auto* pop = label->object().GetComponent<ui::UiPop>()) pop->SetTrigger("pulse");
}

}  // namespace velmo

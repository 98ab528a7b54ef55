#include "ui/GamingMenu.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/Managers.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "ui/Bind.h"

namespace velmo {
namespace {

// "<n><suffix>" into out, reusing its buffer.
void NumberWithSuffix(std::string& out, int32_t n, char suffix) {
  out = std::to_string(n);
  out.push_back(suffix);
}

}  // namespace

GamingMenu* GamingMenu::Instance() { return FindManager<GamingMenu>(); }

void GamingMenu::OnCreate() {
  EnterManager(*this);
  ui::Bind(btnPause, *this, &GamingMenu::OnClickPause);
  ui::SetShown(boxObj, false);
  GameManager* gm = GameManager::Instance();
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
  NumberWithSuffix(scratch_, gm->ballDistance(), 'M');
  ui::SetText(distanceTxt, scratch_);
  if (gm->CollectCashCount() > 0) {
    NumberWithSuffix(scratch_, gm->CollectCashCount(), '%');
    ui::SetText(gainCashPercentTxt, scratch_);
  }
}

}  // namespace velmo

/*
 * Keeps curBallID as the one selection that the arrows, the price, the lock display and the buy
 * button work from. An arrow click changes it, starts the balls sliding and schedules OnMoveEnd,
 * which brings the display up to date after the slide. The buy button spends gems on a locked ball
 * and hands an unlocked one to PickBall, which stores the pick, refreshes its wearers and leaves
 * the shop.
 */
#include "ui/ShopMenu.h"

#include <vector>

#include "audio/SoundManager.h"
#include "core/BallSkinUser.h"
#include "core/PlayerData.h"
#include "platform/scene/Scene.h"
#include "ui/Bind.h"
#include "ui/MenuManager.h"
#include "ui/SkinPreview.h"
#include "ui/UiPop.h"

namespace velmo {
ShopBallItem* ShopMenu::curBall() const {
  if (curBallID < 0 || static_cast<size_t>(curBallID) >= balls.size()) return nullptr;
  return balls[static_cast<size_t>(curBallID)].get();
}

void ShopMenu::OnCreate() {
  ui::Bind(btnBack, *this, &ShopMenu::OnClickBack);
  ui::Bind(btnLast, *this, &ShopMenu::OnClickLast);
  ui::Bind(btnNext, *this, &ShopMenu::OnClickNext);
  ui::Bind(btnBuy, *this, &ShopMenu::OnClickBuyBall);
  RefreshLockDisplay(true);
  curBallID = static_cast<int32_t>(SkinPreview::SkinIndex(PlayerData::ballPickedID(), balls.size()));
  for (const auto& ball : balls)
    if (ShopBallItem* b = ball.get()) b->InitPos(curBallID);
}

void ShopMenu::OnEnable() { ui::SetShown(ballContainer, true); }
void ShopMenu::OnDisable() { ui::SetShown(ballContainer, false); }

void ShopMenu::OnClickBack() {
  if (MenuManager* menus = MenuManager::Instance()) menus->HideShop();
}

void ShopMenu::OnClickLast() {
  SoundManager::Click();
  if (curBallID <= 0) return;
  --curBallID;
  ChangeSelectBall();
}

void ShopMenu::OnClickNext() {
  SoundManager::Click();
  // The size is made signed before the subtraction: an empty list gives a limit of -1 and the
  // click changes nothing, where an unsigned size would wrap to a huge number.
  if (curBallID >= static_cast<int32_t>(balls.size()) - 1) return;
  ++curBallID;
  ChangeSelectBall();
}

void ShopMenu::ChangeSelectBall() {
  ui::SetShown(lockedIcon, false);
  ui::SetShown(ballLight, false);
  for (const auto& ball : balls)
    if (ShopBallItem* b = ball.get()) b->AdjustPos(curBallID, kMoveSeconds);
  // A second click during a slide must replace the pending OnMoveEnd; otherwise the first one
  // would light the ball while the row is still moving.
  CancelInvoke();
  Invoke("OnMoveEnd", kMoveSeconds);
}

void ShopMenu::OnMoveEnd() {
  ui::SetShown(ballLight, true);
  const bool unlocked = PlayerData::isBallUnlocked(curBallID);
  RefreshLockDisplay(unlocked);
  if (!unlocked)
    if (ShopBallItem* ball = curBall()) ui::SetText(priceTxt, std::to_string(ball->price));
}

void ShopMenu::RefreshLockDisplay(bool unlocked) {
  ui::SetShown(lockedIcon, !unlocked);
  ui::SetShown(lockedState, !unlocked);
  ui::SetShown(selectedState, unlocked);
  // curBallID is a place in the list, yet it is compared here with the ID that PickBall stores, so
  // each ball's ID must equal its index in balls.
  const bool equipped = unlocked && curBallID == PlayerData::ballPickedID();
  ui::SetShown(equippedState, equipped);
  ui::SetShown(pickState, unlocked && !equipped);
  ui::SetText(buyTxt, !unlocked ? "GET IT" : equipped ? "EQUIPPED" : "USE IT");
}

void ShopMenu::ShowHint(const std::string& message) const {
  if (MenuManager* menus = MenuManager::Instance()) menus->ShowHint(message);
}

void ShopMenu::OnClickBuyBall() {
  // The arrows change curBallID at once, so a press during the slide already acts on the ball that
  // is arriving.
  if (PlayerData::isBallUnlocked(curBallID)) {
    PickBall();
    return;
  }
  ShopBallItem* ball = curBall();
  if (!ball) return;
  // Having exactly the price is enough. With 60 gems and a price of 100 the hint asks for 40 more.
  if (PlayerData::StoreDiamond() < ball->price) {
    SoundManager::PlaySfx(&SoundManager::soundNoEnoughGem);
    ShowHint("NOT ENOUGH GEMS: " + std::to_string(ball->price - PlayerData::StoreDiamond()) + " MORE");
    return;
  }
  PlayerData::StoreDiamond(PlayerData::StoreDiamond() - ball->price);
  SoundManager::PlaySfx(&SoundManager::soundUnlockBall);
  PlayerData::UnlockBall(ball->ID);
  // Buying does not equip: the pick is unchanged, so a newly bought ball shows USE IT and needs a
  // second press.
  RefreshLockDisplay(true);
  ShowHint("NEW BALL UNLOCKED!");
  if (platform::Object* light = ballLight.get())
    if (auto* pop = light->GetComponent<ui::UiPop>()) pop->SetTrigger("show");
}

void ShopMenu::PickBall() {
  ShopBallItem* ball = curBall();
  if (!ball) return;
  // Stored before the wearers are refreshed, because SkinPreview without a fixed skin reads the
  // pick back from PlayerData.
  PlayerData::ballPickedID(ball->ID);
  // Everything wearing the picked skin takes the new one at once: the ball and the previews.
  std::vector<BallSkinUser*> wearers;
  object().scene().FindObjectsOfType(wearers);
  for (BallSkinUser* wearer : wearers) wearer->SetBallSkin();
  OnClickBack();
}

// Invoke takes a method's name as a string, so each method scheduled that way needs its own branch
// here.
void ShopMenu::CallNamed(std::string_view name) {
  if (name == "OnMoveEnd")
    OnMoveEnd();
  else
    platform::Component::CallNamed(name);
}

}  // namespace velmo

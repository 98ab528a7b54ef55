#pragma once
// The ball shop: a row of balls that slides so the selected one sits in the
// middle, and one button that buys the selected ball with gems while it is
// locked and picks it once it is unlocked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"
#include "ui/ShopBallItem.h"

namespace velmo {

class ShopMenu : public platform::ComponentOf<ShopMenu> {
 public:
  static constexpr float kMoveSeconds = 0.3f;

  platform::Ref<platform::Label> priceTxt;
  std::vector<platform::Ref<ShopBallItem>> balls;
  platform::Ref<platform::Button> btnBack;
  platform::Ref<platform::Button> btnLast;
  platform::Ref<platform::Button> btnBuy;
  platform::Ref<platform::Button> btnNext;
  platform::Ref<platform::Object> ballContainer;
  platform::Ref<platform::Object> ballLight;
  platform::Ref<platform::Object> selectedState;
  platform::Ref<platform::Object> lockedState;
  platform::Ref<platform::Object> lockedIcon;
  // Inside selectedState: the ball the player rolls with, or one they may pick.
  platform::Ref<platform::Object> equippedState;
  platform::Ref<platform::Object> pickState;
  platform::Ref<platform::Label> buyTxt;  // the button's caption: buy, use or equipped
  int32_t curBallID = 0;

  // The ball at curBallID; null when the list has none there.
  ShopBallItem* curBall() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void CallNamed(std::string_view name) override;

 private:
  void OnClickBack();
  void OnClickLast();
  void OnClickNext();
  void OnClickBuyBall();
  void ChangeSelectBall();
  void OnMoveEnd();
  void RefreshLockDisplay(bool unlocked);
  void ShowHint(const std::string& message) const;
  void PickBall();
};

}  // namespace velmo

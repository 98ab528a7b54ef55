#pragma once
// The start screen: play, shop, settings, and a rewarded video that refills
// the balls when none are left (Play is then shown but does nothing).

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Controls.h"

namespace velmo {

class GameStartMenu : public platform::ComponentOf<GameStartMenu> {
 public:
  platform::Ref<platform::Button> btnPlay;
  platform::Ref<platform::Button> btnSetting;
  platform::Ref<platform::Button> btnShop;
  platform::Ref<platform::Button> btnGainBall;
  platform::Ref<platform::Object> topToRun;
  platform::Ref<platform::Object> mainBall;
  platform::Ref<platform::Object> shopRemind;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // The reward of the refill video.
  void GainBallCallback();

 private:
  void OnClickPlay();
  void OnClickGainBall();
  void RefreshBallDisplay();
};

}  // namespace velmo

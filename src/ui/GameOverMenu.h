#pragma once
// The game-over screen: best and current distance, the run's gems, the balls
// left, the steering sensitivity, and play again (with an interstitial), a
// refill of balls by video, home, shop and settings.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"

namespace velmo {

class GameOverMenu : public platform::ComponentOf<GameOverMenu> {
 public:
  platform::Ref<platform::Label> bestDistanceTxt;
  platform::Ref<platform::Object> newBestObj;  // shown when this run set the best distance
  platform::Ref<platform::Label> curDistanceTxt;
  platform::Ref<platform::Label> ballCountTxt;
  platform::Ref<platform::Label> gainDiamondCountTxt;
  platform::Ref<platform::Label> sensitivityTxt;
  platform::Ref<platform::Button> btnPlay;
  platform::Ref<platform::Button> btnGainBall;
  platform::Ref<platform::Button> btnGainBall1;
  platform::Ref<platform::Button> btnHome;
  platform::Ref<platform::Button> btnShop;
  platform::Ref<platform::Button> btnSetting;
  platform::Ref<platform::Slider> sliderSensitivity;

  void OnCreate() override;

  // The reward of the refill video.
  void GainBallCallback();

 private:
  void OnClickPlay();
  void OnClickGainBall();
  void OnClickHome();
  void OnChangeSensitivity(float value);
  void RefreshPlayDisplay();
};

}  // namespace velmo

#pragma once
// The settings screen: switches for sound effects, music, vibration and reduced motion, each
// with an "ON"/"OFF" caption, a back button and the about button.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"

namespace velmo {

class GameSettingMenu : public platform::ComponentOf<GameSettingMenu> {
 public:
  platform::Ref<platform::Toggle> togSound;
  platform::Ref<platform::Toggle> togMusic;
  platform::Ref<platform::Toggle> togVibration;
  platform::Ref<platform::Toggle> togReducedMotion;
  platform::Ref<platform::Button> btnBack;
  platform::Ref<platform::Button> btnAbout;
  platform::Ref<platform::Label> soundStateTxt;
  platform::Ref<platform::Label> musicStateTxt;
  platform::Ref<platform::Label> vibrationStateTxt;
  platform::Ref<platform::Label> reducedMotionStateTxt;

  void OnCreate() override;

 private:
  void OnClickSound(bool on);
  void OnClickMusic(bool on);
  void OnClickVibration(bool on);
  void OnClickReducedMotion(bool on);
  void OnClickAbout();
};

}  // namespace velmo

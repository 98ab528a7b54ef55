#pragma once
// The pause screen: resume, restart (home when no ball is left), home, settings.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Controls.h"

namespace velmo {

class PauseMenu : public platform::ComponentOf<PauseMenu> {
 public:
  platform::Ref<platform::Button> btnResume;
  platform::Ref<platform::Button> btnRestart;
  platform::Ref<platform::Button> btnHome;
  platform::Ref<platform::Button> btnSetting;

  void OnCreate() override;

 private:
  void OnClickResume();
  void OnClickRestart();
  void OnClickHome();
};

}  // namespace velmo

#pragma once
// The in-game screen: the run's distance, the share of the cash box won so
// far, the cash-box indicator and the pause button (also the back key and
// sending the application to the background).

#include <string>

#include "platform/math/LastResult.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"
#include "ui/UiPop.h"

namespace velmo {

class GamingMenu : public platform::ComponentOf<GamingMenu> {
 public:
  platform::Ref<platform::Label> distanceTxt;
  platform::Ref<platform::Label> gainCashPercentTxt;
  platform::Ref<platform::Button> btnPause;
  platform::Ref<platform::Object> boxObj;
  platform::Ref<ui::UiPop> boxAni;

  // The live in-game screen; null when none is.
  static GamingMenu* Instance();

  // The ball crashed into the run's cash box.
  void CrashedBox();

  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnAppPause(bool paused) override;

 private:
  void OnClickPause();
  void RefreshDisplay();
  // Says so once, the moment the run passes the best distance of earlier runs.
  void AnnounceNewBest(int32_t distance);

  int32_t bestBefore_ = 0;
  bool announced_ = false;

  // The texts for the values they were last made from.
  platform::LastResult<int32_t, std::string> distanceText_, shareText_;
};

}  // namespace velmo

#pragma once
// The one owner of screen visibility: switches screens when the phase of the
// game changes, decides what follows the end of a run (the continue offer,
// the cash reward or the game-over screen), keeps the balance texts current
// every frame, switches the top bar by attribution status and runs the 3-2-1
// countdown after a continue. Screens reach it through MenuManager::Instance().

#include <cstdint>
#include <string>
#include <string_view>

#include "core/IListener.h"
#include "core/Multicast.h"
#include "host/VideoLoadingView.h"
#include "platform/math/LastResult.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"

namespace velmo {

class Hint;
class GamingMenu;

class MenuManager : public platform::ComponentOf<MenuManager>, public IListener, public VideoLoadingView {
 public:
  // The live menu manager; null when none is.
  static MenuManager* Instance();

  // Scene values.
  platform::Ref<platform::Object> GameStart;
  platform::Ref<platform::Object> GamePause;
  platform::Ref<platform::Object> GameOver;
  platform::Ref<platform::Object> AskMenu;
  platform::Ref<platform::Object> cashMenu;
  platform::Ref<platform::Object> settingMenu;
  platform::Ref<platform::Object> paypal;
  platform::Ref<platform::Object> shopMenu;
  platform::Ref<platform::Object> rateUs;
  platform::Ref<platform::Object> speedLine;
  platform::Ref<platform::Object> about;
  platform::Ref<platform::Object> videoLoading;
  platform::Ref<platform::Object> cashRemind;
  platform::Ref<platform::Object> top;
  platform::Ref<platform::Object> top1;
  platform::Ref<platform::Label> timeRespawnTxt;
  platform::Ref<platform::Label> cashCountTxt;
  platform::Ref<platform::Label> diamondCountTxt;
  platform::Ref<platform::Label> diamondCountTxt1;
  platform::Ref<platform::Button> btnPaypal;
  platform::Ref<platform::Button> btnClosePaypal;
  platform::Ref<platform::Button> btnCloseAbout;
  platform::Ref<Hint> hint;
  platform::Ref<GamingMenu> gamingMenu;
  platform::Ref<platform::Object> canvasMask;

  void ShowGameStart();
  void ShowGamePlay();
  void ShowCash();
  void ShowGameOver();
  void ShowSetting();
  void HideSetting();
  void ShowShop();
  void HideShop();
  void ShowPaypal();
  void HidePaypal();
  void ShowAbout();
  void ShowRateUs();
  void ShowSpeedLine();
  void HideSpeedLine();
  void ShowVideoLoading() override;
  void HideVideoLoading() override;
  void ShowHint(const std::string& message);

  void IPlay() override;
  void IPause() override;
  void IUnPause() override;
  void IOnRespawn() override;
  void IGameOver() override;
  PhaseOrder phaseOrder() const override { return PhaseOrder::Menus; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  // Hides every screen but `keep`, which is about to be shown anyway: a shown
  // screen shown again stays shown, so the trace hears no flicker.
  void HideAll(const platform::Object* keep = nullptr);
  // HideAll, then shows that one.
  void ShowOnly(const platform::Ref<platform::Object>& screen);
  void AutoShow();
  void ShowGamePause();
  void ShowAsk();
  void HideAbout();
  void UpdateOrganicState();
  void CheckHide();
  platform::Routine RespawnCo();
  // Writes a balance text and swells it when its value changed.
  void ShowCount(const platform::Ref<platform::Label>& label, const std::string& text);

  Multicast::Subscription afSubscription_ = 0;
  bool subscribed_ = false;
  // The balances' texts for the values they were last made from.
  platform::LastResult<int32_t, std::string> cashText_, diamondText_;
  // The balance and gems as last read, and the store's revision they were read
  // at (0: none; a store's revisions start at 1).
  uint64_t countsRevision_ = 0;
  int32_t cash_ = 0;
  int32_t diamonds_ = 0;
};

}  // namespace velmo

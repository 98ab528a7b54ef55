#pragma once
// The cash reward screen: shows the share of the run's cash box that was won
// and the amount it makes, counts the amount up from zero, and pays it into
// the cash balance after a completed rewarded video. The back key leaves
// without payment once 3 s have passed.
//
// The amount is in-game play money with no cash value. It is paid at most
// once per run, and never lifts the balance past the install's ceiling.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"

namespace velmo {

class CashMenu : public platform::ComponentOf<CashMenu> {
 public:
  static constexpr float kSkipDelay = 3.0f;

  platform::Ref<platform::Button> btnOpenBox;
  platform::Ref<platform::Button> btnOpenBox1;
  platform::Ref<platform::Label> cashRewardTxt;
  platform::Ref<platform::Label> cashRewardPercentTxt;
  platform::Ref<platform::Label> remindTxt;
  platform::Ref<platform::ParticleSystem> particle;
  int32_t rewardCount = 0;
  bool canSkip = false;
  int32_t displayCount = 0;
  float waitTime = 0.05f;

  void OnCreate() override;
  void OnFrame() override;
  void CallNamed(std::string_view name) override;

  // The reward of the open-box video; pays only while this screen is shown.
  void OpenBoxCallback();

 private:
  void OnClickOpenBox();
  void ShowSkip();
  platform::Routine ChangeDisplayCount();

  bool paid_ = false;
  std::string scratch_;
};

}  // namespace velmo

#pragma once
// The continue screen, shown on the first end of every run: one continue for
// a rewarded video under a countdown of GameData::respawnTime seconds, with a
// skip button after 2 s; the countdown stands still while the video asked for
// is on. Declining or running out leads to the cash screen
// when part of the cash box was won, else to the game-over screen.

#include <string_view>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/UiRect.h"

namespace velmo {

class AskingContinueMenu : public platform::ComponentOf<AskingContinueMenu> {
 public:
  static constexpr float kSkipDelay = 2.0f;
  // The countdown holds while the continue video is on (the game is behind
  // it), for at most this long: a host that never answers must not keep the
  // offer up for good.
  static constexpr float kVideoHoldLimit = 60.0f;

  platform::Ref<platform::Image> timerImg;
  platform::Ref<platform::Button> btnWatchVideo;
  platform::Ref<platform::Button> btnWatchVideo1;
  platform::Ref<platform::Button> btnSkip;
  platform::Ref<platform::Label> cashPencentTxt;
  platform::Ref<platform::Label> bestDistanceTxt;
  platform::Ref<platform::Object> newBestObj;  // shown when this run set the best distance
  platform::Ref<platform::Label> curDistanceTxt;
  platform::Ref<platform::Object> cashObj;
  // The ask panel; its position moves to cashPos while the cash row shows.
  platform::Ref<platform::UiRect> askPanelTr;
  platform::Vec3 cashPos{0, 0, 0};
  float leftTime = 0;

  void OnClickWatchVideo();
  void OnClickSkip();
  // The reward of the continue video. It respawns only while this screen is
  // shown and the run is over: a reward that comes after the countdown ran
  // out (or after the screen was left) grants nothing.
  void Continue();

  void OnCreate() override;
  void OnFrame() override;
  void CallNamed(std::string_view name) override;

 private:
  void ShowSkip();
  // True while the countdown waits for the video this screen asked for.
  bool HeldByVideo(float dt);

  bool videoAsked_ = false;
  float videoHeld_ = 0;
};

}  // namespace velmo

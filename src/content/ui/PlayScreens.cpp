// The screens around the run itself: start, in-game and pause.

#include "content/ui/BallSkins.h"
#include "content/ui/Screens.h"
#include "content/ui/UiKit.h"
#include "ui/GameStartMenu.h"
#include "ui/GamingMenu.h"
#include "ui/PauseMenu.h"
#include "ui/SkinPreview.h"
#include "ui/UiPop.h"

namespace velmo::content::ui {

using art::Icon;
using platform::Object;

namespace {

// The ball the player rolls with, in its picked skin.
Object& PickedBall(Object& parent, const std::string& name, const Place& place) {
  Object& ball = BallModel(parent, name, place);
  // fixedSkin is left alone here, while the shop sets it on each of its balls, so this ball is not
  // tied to one skin.
  ball.AddComponent<SkinPreview>().skins = PreviewSkinMaterials();
  return ball;
}

}  // namespace

// The menu component is added before the controls so that each one can be stored in it as it is
// built. Those pointers are good only while the objects under this root exist.
Object& BuildGameStart(platform::Scene& scene) {
  Object& root = Screen(scene, "GameStartMenu", 10, false);
  auto& menu = root.AddComponent<GameStartMenu>();
  Text(root, "title", "VELMO", {{0.5f, 0}, {0, 250}, {900, 170}}, 150, look::kText, true).outline = look::kInk;
  Text(root, "subtitle", "roll the endless slope", {{0.5f, 0}, {0, 410}, {900, 70}}, look::kBody, look::kText, true)
      .outline = look::kInk;
  menu.mainBall = &PickedBall(root, "mainBall", {{0.5f, 0.5f}, {0, -180}, {300, 300}});
  Object& prompt = Panel(root, "topToRun", {{0.5f, 0.5f}, {0, 60}, {700, 80}}, look::kPanel, 40).object();
  Text(prompt, "text", "Drag to steer \xC2\xB7 grab the gems", {{0.5f, 0.5f}, {0, 0}, {660, 60}}, look::kSmall,
       look::kGold, true);
  menu.topToRun = &prompt;
  // The anchor is also the pivot, so -290 puts the lower edge 290 pixels above the canvas bottom.
  // At 180 high the button reaches 470, which leaves 30 pixels to btnGainBall, whose lower edge is
  // at 500.
  menu.btnPlay = &Button(root, "btnPlay", "PLAY", Icon::Play, {{0.5f, 1}, {0, -290}, {600, 180}}, look::kPrimary);
  menu.btnGainBall =
      &Button(root, "btnGainBall", "+20 BALLS", Icon::Video, {{0.5f, 1}, {0, -500}, {600, look::kTouch}}, look::kVideo);
  platform::Button& shop = RoundButton(root, "btnShop", Icon::Shop, {{0, 1}, {90, -90}, {170, 170}});
  menu.btnShop = &shop;
  // The dot is a child of the shop button, not of the root, so it keeps to that button's corner if
  // the button is moved.
  menu.shopRemind = &Reminder(shop.object(), "shopRemind");
  menu.btnSetting = &RoundButton(root, "btnSetting", Icon::Gear, {{1, 1}, {-90, -90}, {170, 170}});
  return root;
}

Object& BuildGaming(platform::Scene& scene) {
  Object& root = Screen(scene, "GamingMenu", 10, false);
  auto& menu = root.AddComponent<GamingMenu>();
  menu.distanceTxt =
      &Text(root, "distanceTxt", "0M", {{0.5f, 0}, {0, 250}, {560, 130}}, look::kTitle, look::kText, true);
  menu.distanceTxt->outline = look::kInk;
  menu.distanceTxt->object().AddComponent<velmo::ui::UiPop>();
  menu.btnPause = &RoundButton(root, "btnPause", Icon::Pause, {{1, 0}, {-40, 240}, {look::kTouch, look::kTouch}});
  Object& box = Panel(root, "boxAni", {{0, 0}, {40, 250}, {300, 120}}, look::kPanel, 60).object();
  box.AddComponent<velmo::ui::UiPop>();
  // The UiPop has to be on the box before this lookup, which would otherwise find none.
  menu.boxAni = box.GetComponent<velmo::ui::UiPop>();
  menu.boxObj = &Panel(box, "boxObj", {{0.5f, 0.5f}, {0, 0}, {300, 120}}, look::kGold.WithAlpha(0.35f), 60).object();
  Coin(box, "icon", {{0, 0.5f}, {20, 0}, {80, 80}});
  // The box is 300 wide: the coin takes 20 to 100 from its left edge and this label 106 to 276, so
  // widening either by more than 6 pixels makes them overlap.
  menu.gainCashPercentTxt =
      &Text(box, "gainCashPercentTxt", "0%", {{1, 0.5f}, {-24, 0}, {170, 90}}, look::kHeading, look::kGold, true);
  return root;
}

Object& BuildPause(platform::Scene& scene) {
  Object& root = Screen(scene, "PauseMenu", 10, true);
  auto& menu = root.AddComponent<PauseMenu>();
  Object& panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {820, 1000}}).object();
  Text(panel, "title", "PAUSED", {{0.5f, 0}, {0, 70}, {700, 120}}, look::kTitle, look::kText, true);
  // The four buttons are 150 high and start 190 apart, so the last one, at 830, ends at 980 in a
  // panel 1000 high. One more needs a taller panel.
  menu.btnResume = &Button(panel, "btnResume", "RESUME", Icon::Play, {{0.5f, 0}, {0, 260}, {620, 150}}, look::kPrimary);
  menu.btnRestart = &Button(panel, "btnRestart", "RESTART", Icon::Ball, {{0.5f, 0}, {0, 450}, {620, 150}});
  menu.btnHome = &Button(panel, "btnHome", "HOME", Icon::Home, {{0.5f, 0}, {0, 640}, {620, 150}});
  menu.btnSetting = &Button(panel, "btnSetting", "SETTINGS", Icon::Gear, {{0.5f, 0}, {0, 830}, {620, 150}});
  return root;
}

}  // namespace velmo::content::ui

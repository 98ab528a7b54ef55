// The screens after a run: the continue offer, the cash reward and game over.

#include "content/ui/Screens.h"
#include "content/ui/UiKit.h"
#include "core/PlayerData.h"
#include "platform/render/ParticleSystem.h"
#include "ui/AskingContinueMenu.h"
#include "ui/CashMenu.h"
#include "ui/GameOverMenu.h"

namespace velmo::content::ui {

using art::Icon;
using platform::Object;

namespace {

// "CAPTION  value" in a row of a panel; returns the value's label.
platform::Label& StatRow(Object& panel, const std::string& name, const std::string& caption, float y) {
  // The row is named after the label plus "Row", so "bestDistanceTxt" sits in "bestDistanceTxtRow"
  // and the two objects keep different names. The caption hangs from the left edge and the value
  // from the right, each 36 units in.
  Object& row = Panel(panel, name + "Row", {{0.5f, 0}, {0, y}, {680, 96}}, look::kRow, 30).object();
  Text(row, "caption", caption, {{0, 0.5f}, {36, 0}, {360, 70}}, look::kSmall, look::kMuted, true,
       platform::TextAlign::Left);
  return Text(row, name, "0", {{1, 0.5f}, {-36, 0}, {280, 76}}, look::kHeading * 0.8f, look::kText, true,
              platform::TextAlign::Right);
}

// A gold tag on a stat row that says the run set a new best.
Object& NewBestTag(Object& panel, float y) {
  // The tag's offset is 40 less than the y it is given, so passing the BEST row's own y of 540
  // puts it at 500. Callers should pass the same y to StatRow and here, or the tag parts from its
  // row.
  Object& tag = Panel(panel, "newBestObj", {{0.5f, 0}, {60, y - 40}, {300, 64}}, look::kGold, 32).object();
  Text(tag, "text", "NEW BEST!", {{0.5f, 0.5f}, {0, 0}, {280, 54}}, look::kSmall, look::kInk, true);
  return tag;
}

}  // namespace

// Builds the screen and points the AskingContinueMenu on its root at the parts it works with.
// Titles, captions and icons get no pointer, as they are fixed; a new part the menu has to change
// needs a field set here.
Object& BuildAskContinue(platform::Scene& scene) {
  Object& root = Screen(scene, "AskingContinueMenu", 10, true);
  auto& menu = root.AddComponent<AskingContinueMenu>();
  Object& panel = Panel(root, "askPanel", {{0.5f, 0.5f}, {0, -80}, {840, 1080}}).object();
  menu.askPanelTr = panel.GetComponent<platform::UiRect>();
  menu.cashPos = {0, -160, 0};
  Text(panel, "title", "CONTINUE?", {{0.5f, 0}, {0, 60}, {740, 120}}, look::kTitle, look::kText, true);
  Object& clock = Disc(panel, "timer", {{0.5f, 0}, {0, 200}, {300, 300}}, look::kRow).object();
  // The gold disc is as large as the clock behind it, and its radial fill can show just a part of
  // it. The 230 disc hides the middle, which leaves a ring (300 - 230) / 2 = 35 units wide.
  platform::Image& ring = Disc(clock, "timerImg", {{0.5f, 0.5f}, {0, 0}, {300, 300}}, look::kGold);
  ring.fill = platform::Image::Fill::Radial;
  menu.timerImg = &ring;
  Disc(clock, "inner", {{0.5f, 0.5f}, {0, 0}, {230, 230}}, look::kPanel);
  Picture(clock, "icon", Icon::Ball, {{0.5f, 0.5f}, {0, 0}, {130, 130}});
  menu.bestDistanceTxt = &StatRow(panel, "bestDistanceTxt", "BEST", 540);
  menu.newBestObj = &NewBestTag(panel, 540);
  menu.curDistanceTxt = &StatRow(panel, "curDistanceTxt", "DISTANCE", 650);
  // Follows the 110 step of the rows above (540, 650, 760). The coin, caption and percentage are
  // children of this row, so the menu can show or hide them together through cashObj.
  Object& cashRow = Panel(panel, "cashObj", {{0.5f, 0}, {0, 760}, {680, 96}}, look::kGold.WithAlpha(0.25f), 30).object();
  menu.cashObj = &cashRow;
  Coin(cashRow, "icon", {{0, 0.5f}, {30, 0}, {70, 70}});
  Text(cashRow, "caption", "OF THE CASH BOX", {{0, 0.5f}, {120, 0}, {380, 70}}, look::kSmall, look::kGold, true,
       platform::TextAlign::Left);
  menu.cashPencentTxt = &Text(cashRow, "cashPencentTxt", "0%", {{1, 0.5f}, {-36, 0}, {160, 76}}, look::kHeading * 0.8f,
                              look::kGold, true, platform::TextAlign::Right);
  // This button and the next have the same place, size and colour and differ in name and caption.
  // With both active they would cover each other fully, so a layout change has to be made to both.
  menu.btnWatchVideo =
      &Button(panel, "btnWatchVideo", "CONTINUE", Icon::Video, {{0.5f, 1}, {0, -50}, {640, 160}}, look::kVideo);
  menu.btnWatchVideo1 =
      &Button(panel, "btnWatchVideo1", "KEEP ROLLING", Icon::Video, {{0.5f, 1}, {0, -50}, {640, 160}}, look::kVideo);
  // A child of the root and not of the panel, so it stays where it is when the panel is moved
  // through askPanelTr.
  menu.btnSkip = &Button(root, "btnSkip", "NO THANKS", Icon::None, {{0.5f, 1}, {0, -170}, {460, look::kTouch}}, look::kRow);
  return root;
}

// Builds the screen and fills the GameOverMenu on its root. The four stat rows are 96 high and 110
// apart, which leaves a gap of 14; a fifth row at 660 would run into the steering caption at 700.
Object& BuildGameOver(platform::Scene& scene) {
  Object& root = Screen(scene, "GameOverMenu", 10, true);
  auto& menu = root.AddComponent<GameOverMenu>();
  Object& panel = Panel(root, "panel", {{0.5f, 0}, {0, 230}, {860, 1050}}).object();
  Text(panel, "title", "GAME OVER", {{0.5f, 0}, {0, 60}, {760, 120}}, look::kTitle, look::kText, true);
  menu.bestDistanceTxt = &StatRow(panel, "bestDistanceTxt", "BEST", 220);
  menu.newBestObj = &NewBestTag(panel, 220);
  menu.curDistanceTxt = &StatRow(panel, "curDistanceTxt", "DISTANCE", 330);
  menu.gainDiamondCountTxt = &StatRow(panel, "gainDiamondCountTxt", "GEMS", 440);
  menu.ballCountTxt = &StatRow(panel, "ballCountTxt", "BALLS", 550);
  menu.btnGainBall1 = &RoundButton(panel, "btnGainBall1", Icon::Video, {{1, 0}, {-10, 526}, {look::kTouch, look::kTouch}}, look::kVideo);
  // Built switched off. The menu keeps the pointer, which is how the button can be switched on
  // later.
  menu.btnGainBall1->object().SetActive(false);
  Text(panel, "steering", "STEERING", {{0, 0}, {90, 700}, {400, 60}}, look::kSmall, look::kMuted, true,
       platform::TextAlign::Left);
  menu.sensitivityTxt = &Text(panel, "sensitivityTxt", "5.00", {{1, 0}, {-90, 700}, {260, 60}}, look::kBody,
                              look::kGold, true, platform::TextAlign::Right);
  // The slider takes its limits from PlayerData, so a change of the allowed range needs no edit
  // here. The "5.00" beside it is a starting text and does not follow those limits.
  menu.sliderSensitivity = &SliderBar(panel, "sliderSensitivity", {{0.5f, 0}, {0, 780}, {680, look::kTouch}},
                                        PlayerData::kSensitivityMin, PlayerData::kSensitivityMax);
  Text(panel, "steeringNote", "applies from the next run", {{0.5f, 0}, {0, 910}, {680, 50}}, look::kNote, look::kMuted);
  // btnPlay and btnGainBall share one place and size, so only one of them can be seen and pressed
  // at a time. Keep their places equal when moving either.
  menu.btnPlay = &Button(root, "btnPlay", "PLAY", Icon::Play, {{0.5f, 1}, {0, -390}, {600, 170}}, look::kPrimary);
  menu.btnGainBall =
      &Button(root, "btnGainBall", "+20 BALLS", Icon::Video, {{0.5f, 1}, {0, -390}, {600, 170}}, look::kVideo);
  // Three buttons 160 wide with centres 260 apart, so 100 units stay free between neighbours.
  menu.btnHome = &RoundButton(root, "btnHome", Icon::Home, {{0.5f, 1}, {-260, -150}, {160, 160}});
  menu.btnShop = &RoundButton(root, "btnShop", Icon::Shop, {{0.5f, 1}, {0, -150}, {160, 160}});
  menu.btnSetting = &RoundButton(root, "btnSetting", Icon::Gear, {{0.5f, 1}, {260, -150}, {160, 160}});
  return root;
}

// Builds the screen and fills the CashMenu on its root. The percentage and the reminder start
// empty and the sum starts at "$0.00", so nothing of a real reward shows until these labels are
// written.
Object& BuildCash(platform::Scene& scene) {
  Object& root = Screen(scene, "CashMenu", 10, true);
  auto& menu = root.AddComponent<CashMenu>();
  // 100 to 199 steps count a win up in 1 to 2 s, so the figure reaches it
  // before the player is likely to open the box.
  menu.waitTime = kCashCountStep;
  Object& panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, -60}, {860, 1160}}).object();
  Text(panel, "title", "CASH BOX", {{0.5f, 0}, {0, 60}, {760, 120}}, look::kTitle, look::kGold, true);
  Coin(panel, "icon", {{0.5f, 0}, {0, 210}, {220, 220}});
  menu.cashRewardPercentTxt =
      &Text(panel, "cashRewardPercentTxt", "", {{0.5f, 0}, {0, 460}, {760, 70}}, look::kBody, look::kMuted, true);
  menu.cashRewardTxt =
      &Text(panel, "cashRewardTxt", "$0.00", {{0.5f, 0}, {0, 550}, {760, 150}}, 130, look::kText, true);
  PlayMoneyNote(panel, {{0.5f, 0}, {0, 700}, {760, 78}});
  menu.remindTxt = &Text(panel, "remindTxt", "", {{0.5f, 0}, {0, 790}, {740, 160}}, look::kSmall, look::kText);
  // The two open buttons have the same caption, place and colour; only their names and the fields
  // that hold them tell them apart.
  menu.btnOpenBox =
      &Button(panel, "btnOpenBox", "OPEN BOX", Icon::Video, {{0.5f, 1}, {0, -50}, {640, 160}}, look::kVideo);
  menu.btnOpenBox1 =
      &Button(panel, "btnOpenBox1", "OPEN BOX", Icon::Video, {{0.5f, 1}, {0, -50}, {640, 160}}, look::kVideo);
  // Text returns the label, so the outline can be set on the result. The hint stands on the root,
  // outside the panel, where the dark outline keeps the letters readable.
  Text(root, "backHint", "Back key: leave without opening", {{0.5f, 1}, {0, -160}, {800, 50}}, look::kSmall,
       look::kText, true)
      .outline = look::kInk;
  platform::ParticleSettings sparkle;
  sparkle.burst = 30;
  sparkle.rate = 40;
  sparkle.colorStart = look::kGold;
  sparkle.colorEnd = look::kGold.WithAlpha(0);
  // The end colour is the same gold at zero alpha, so the sparks fade out without changing hue.
  menu.particle = &panel.AddComponent<platform::ParticleSystem>(sparkle);
  return root;
}

}  // namespace velmo::content::ui

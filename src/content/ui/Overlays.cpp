/*
 * Builds what lies around the main screens: the top bars, wallet, about page, loading notice,
 * speed streaks, hint, countdown and top shade. Each helper makes its own root and stores in the
 * MenuManager the objects, labels and buttons that are needed later. No helper reads what another
 * one stored, so they do not depend on each other's order.
 */
#include "content/ui/Overlays.h"

#include "content/ui/UiKit.h"
#include "ui/Hint.h"
#include "ui/StreakScroll.h"
#include "ui/UiPop.h"
#include "ui/URLButton.h"
#include "ui/VersionText.h"

namespace velmo::content::ui {

using art::Icon;
using platform::Object;

namespace {

// A pill with an icon and a counter; returns the counter, which swells when it changes.
platform::Label& Counter(Object& bar, const std::string& name, const std::string& labelName, Icon icon,
                         platform::Color color, const Place& place) {
  // A corner radius of half the height makes the ends full half circles, 48 for a pill 96 high.
  Object& pill = Panel(bar, name, place, look::kPanel, place.size.y * 0.5f).object();
  const Place iconPlace{{0, 0.5f}, {16, 0}, {place.size.y * 0.7f, place.size.y * 0.7f}};
  // Icon::None stands for the coin here, which has its own drawing function and takes no colour,
  // so the cash pill's `color` goes unused.
  if (icon == Icon::None)
    Coin(pill, "icon", iconPlace);
  else
    Picture(pill, "icon", icon, iconPlace, color);
  // The width left for digits is the pill's width less its height, for the icon, less 30: 330 - 96
  // - 30 = 204 for cash and 300 - 96 - 30 = 174 for gems.
  platform::Label& count = Text(pill, labelName, "", {{1, 0.5f}, {-28, 0}, {place.size.x - place.size.y - 30, 70}},
                                look::kBody, look::kText, true, platform::TextAlign::Right);
  // Put on the label's own object, so the pill and icon are not part of the swelling.
  count.object().AddComponent<velmo::ui::UiPop>();
  return count;
}

void BuildTopBars(platform::Scene& scene, MenuManager& menus) {
  Object& top = Screen(scene, "top", 20, false);
  menus.top = &top;
  Object& cash = Group(top, "cash", {{0, 0}, {30, 24}, {640, 206}});
  menus.cashCountTxt = &Counter(cash, "cashPill", "cashCountTxt", Icon::None, look::kGold, {{0, 0}, {0, 0}, {330, 96}});
  // Held by reference because it is used twice: the manager gets its address, and the reminder
  // mark is hung on its object.
  platform::Button& wallet =
      RoundButton(cash, "btnPaypal", Icon::Wallet, {{0, 0}, {346, -20}, {look::kTouch, look::kTouch}}, look::kGold);
  menus.btnPaypal = &wallet;
  menus.cashRemind = &Reminder(wallet.object(), "cashRemind");
  PlayMoneyNote(cash, {{0, 0}, {0, 128}, {640, 78}});
  menus.diamondCountTxt =
      &Counter(top, "gemPill", "diamondCountTxt", Icon::Gem, look::kGem, {{1, 0}, {-30, 40}, {300, 96}});

  // A second bar with just a gem pill, at the same place as the one in `top`, so gems can be shown
  // without the cash. It has its own label, so a new gem count has to be written to both.
  Object& top1 = Screen(scene, "top1", 20, false);
  menus.top1 = &top1;
  menus.diamondCountTxt1 =
      &Counter(top1, "gemPill", "diamondCountTxt1", Icon::Gem, look::kGem, {{1, 0}, {-30, 40}, {300, 96}});
}

void BuildWallet(platform::Scene& scene, MenuManager& menus) {
  Object& root = Screen(scene, "paypal", 30, true);
  menus.paypal = &root;
  Object& panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {860, 1060}}).object();
  Text(panel, "title", "WALLET", {{0.5f, 0}, {0, 60}, {760, 120}}, look::kTitle, look::kGold, true);
  Coin(panel, "icon", {{0.5f, 0}, {0, 200}, {180, 180}});
  Text(panel, "playMoney",
       "Your balance is in-game play money for fun only.\n\n"
       "It has no cash value. It cannot be withdrawn, exchanged, transferred or paid out, "
       "and it buys nothing outside the game.\n\n"
       "Cash boxes appear in some runs: crash into one, then every gem you collect fills it by 1%.",
       {{0.5f, 0}, {0, 420}, {740, 440}}, look::kSmall, look::kText);
  // No action is attached here. The button is only handed to the manager, as with btnCloseAbout
  // below.
  menus.btnClosePaypal =
      &Button(panel, "btnClosePaypal", "GOT IT", Icon::None, {{0.5f, 1}, {0, -50}, {520, look::kTouch}}, look::kPrimary);
}

// The URLButton goes on the button's own object and `type` selects the page. The caption is plain
// text with no tie to the type, so the two must be matched by hand in each call. The manager gets
// no pointer to these buttons.
void LinkButton(Object& panel, const std::string& name, const std::string& caption, URLButton::UrlType type,
                float y) {
  platform::Button& button = Button(panel, name, caption, Icon::None, {{0.5f, 0}, {0, y}, {620, look::kTouch}}, look::kRow);
  button.object().AddComponent<URLButton>().urlType = type;
}

void BuildAbout(platform::Scene& scene, MenuManager& menus) {
  Object& root = Screen(scene, "about", 10, true);
  menus.about = &root;
  Object& panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {860, 1280}}).object();
  Text(panel, "title", "ABOUT", {{0.5f, 0}, {0, 60}, {760, 120}}, look::kTitle, look::kText, true);
  Text(panel, "blurb",
       "Velmo: roll down the endless slope, steer with one finger, collect gems and dress your ball.\n"
       "Made with procedural shapes, sounds and music.",
       {{0.5f, 0}, {0, 210}, {740, 260}}, look::kSmall, look::kMuted);
  LinkButton(panel, "btnStorePage", "STORE PAGE", URLButton::UrlType::GooglePlay, 500);
  LinkButton(panel, "btnCommunity", "COMMUNITY PAGE", URLButton::UrlType::Facebook, 630);
  LinkButton(panel, "btnPrivacy", "PRIVACY POLICY", URLButton::UrlType::PrivacyPolicy, 760);
  LinkButton(panel, "btnTerms", "TERMS OF SERVICE", URLButton::UrlType::TermsOfService, 890);
  platform::Label& version = Text(panel, "version", "", {{0.5f, 1}, {0, -200}, {700, 50}}, look::kNote, look::kMuted);
  // The label starts empty. VersionText sits on the label's object and is given the label to write
  // to.
  version.object().AddComponent<VersionText>().versionText = &version;
  menus.btnCloseAbout =
      &Button(panel, "btnCloseAbout", "BACK", Icon::Home, {{0.5f, 1}, {0, -50}, {520, look::kTouch}}, look::kPrimary);
}

// The panel has no button, so the player has nothing to close it with; it is shown and hidden
// through the root kept in the manager.
void BuildVideoLoading(platform::Scene& scene, MenuManager& menus) {
  Object& root = Screen(scene, "videoLoading", 50, true);
  menus.videoLoading = &root;
  Object& panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {640, 360}}).object();
  Picture(panel, "icon", Icon::Video, {{0.5f, 0}, {0, 50}, {140, 140}}, look::kVideo);
  Text(panel, "text", "Loading video...", {{0.5f, 1}, {0, -50}, {560, 80}}, look::kBody, look::kText, true);
}

void BuildSpeedLines(platform::Scene& scene, MenuManager& menus) {
  Object& root = Screen(scene, "speedLine", 5, false);
  menus.speedLine = &root;
  // Thin streaks down both edges of the view, sliding down as the ball rushes on.
  constexpr int kLines = 7;
  for (int i = 0; i < kLines; ++i) {
    // The remainders vary the streaks without random numbers, so they look the same on every
    // start. For i = 4 the length is 220 + 148 % 120 = 248 and the inset 18 + 212 % 110 = 120.
    // Lengths stay below 340 and insets below 128, which keeps the streaks near the edges.
    const float y = static_cast<float>(i) * 280;
    const float length = 220 + static_cast<float>((i * 37) % 120);
    const float inset = 18 + static_cast<float>((i * 53) % 110);
    const platform::Color streak = platform::Color::Hex(0xffffff, 0.3f);
    // The right side is shifted by 140, half the step of 280, so the two edges do not run in
    // pairs. The streaks take no raycasts, so they do not catch touches meant for controls.
    Panel(root, "left" + std::to_string(i), {{0, 0}, {inset, y}, {8, length}}, streak, 4).raycastTarget = false;
    Panel(root, "right" + std::to_string(i), {{1, 0}, {-inset, y + 140}, {8, length}}, streak, 4).raycastTarget =
        false;
  }
  root.AddComponent<velmo::ui::StreakScroll>();
}

void BuildHint(platform::Scene& scene, MenuManager& menus) {
  Object& root = Screen(scene, "hint", 40, false);
  // The root itself becomes the pill: its rectangle is cut down to 760 by 110 and the image is put
  // on it. This relies on Screen having given the root a UiRect.
  auto& rect = *root.GetComponent<platform::UiRect>();
  // Under the top bar and the distance, in a band no screen puts a control in.
  rect.Anchor({0.5f, 0});
  rect.position = {0, 390};
  rect.size = {760, 110};
  auto& pill = root.AddComponent<platform::Image>();
  pill.color = look::kPanel;
  pill.shape = platform::Image::Shape::Rounded;
  // Half the height of 110, for fully round ends; change it together with rect.size.
  pill.cornerRadius = 55;
  pill.raycastTarget = false;
  auto& hint = root.AddComponent<Hint>();
  hint.hideTime = 1.5f;
  hint.text = &Text(root, "text", "", {{0.5f, 0.5f}, {0, 0}, {720, 90}}, look::kBody, look::kText, true);
  menus.hint = &hint;
}

void BuildCountdown(platform::Scene& scene, MenuManager& menus) {
  Object& root = Screen(scene, "timeRespawnTxt", 25, false);
  // The label sits on the root itself and is not made by Text, so size, weight and colours are set
  // one by one here.
  menus.timeRespawnTxt = &root.AddComponent<platform::Label>();
  menus.timeRespawnTxt->style.size = 320;
  menus.timeRespawnTxt->bold = true;
  menus.timeRespawnTxt->color = look::kGold;
  menus.timeRespawnTxt->outline = look::kInk;
}

void BuildCanvasMask(platform::Scene& scene, MenuManager& menus) {
  Object& root = Screen(scene, "canvasMask", 1, false);
  menus.canvasMask = &root;
  // A soft shade fading down from the top edge, so the top bar reads on the bright sky.
  constexpr int kBands = 6;
  for (int i = 0; i < kBands; ++i) {
    // The bands overlap and each is 40 taller than the last, from 40 to 240, while alpha falls
    // from 0.1 to about 0.017. The top strip lies under all six and the lowest under one, which
    // gives the fade. The float product comes first, so dividing by the whole number kBands loses
    // nothing.
    const float alpha = 0.1f * static_cast<float>(kBands - i) / kBands;
    Panel(root, "shade" + std::to_string(i), {{0.5f, 0}, {0, 0}, {1080, 40.0f * static_cast<float>(i + 1)}},
          platform::Color::Hex(0x0b1030, alpha), 0)
        .raycastTarget = false;
  }
}

}  // namespace

void BuildOverlays(platform::Scene& scene, MenuManager& menus) {
  BuildTopBars(scene, menus);
  BuildWallet(scene, menus);
  BuildAbout(scene, menus);
  BuildVideoLoading(scene, menus);
  BuildSpeedLines(scene, menus);
  BuildHint(scene, menus);
  BuildCountdown(scene, menus);
  BuildCanvasMask(scene, menus);
}

}  // namespace velmo::content::ui

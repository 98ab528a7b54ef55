// The ball shop: the row of balls, the arrows, and the buy-or-pick button.

#include <string>

#include "content/ui/BallSkins.h"
#include "content/ui/Screens.h"
#include "content/ui/UiKit.h"
#include "ui/DepthProjection.h"
#include "ui/ShopBallItem.h"
#include "ui/ShopMenu.h"
#include "ui/SkinPreview.h"
#include "ui/UiPop.h"

namespace velmo::content::ui {

using art::Icon;
using platform::Object;

namespace {

// Builds one ball of the row. The id is the skin's position in BallSkins, and it goes to both the
// preview and the item so that the ball shown is the one being sold. All balls start at the middle
// of the row; no offsets are given here.
ShopBallItem& ShopBall(Object& row, int id, const BallSkin& skin) {
  Object& ball = BallModel(row, "ball" + std::to_string(id), {{0.5f, 0.5f}, {0, 0}, {300, 300}});
  auto& preview = ball.AddComponent<SkinPreview>();
  preview.skins = PreviewSkinMaterials();
  preview.fixedSkin = id;
  ball.AddComponent<velmo::ui::DepthProjection>().pixelsPerUnit = 180;
  auto& item = ball.AddComponent<ShopBallItem>();
  item.ID = id;
  item.price = skin.price;
  return item;
}

platform::Button& ArrowButton(Object& parent, const std::string& name, const std::string& arrow, const Place& place) {
  // With no icon the round button is a bare disc, and the arrow is a label as large as the button,
  // with type at 0.6 of its height (86.4 for 144) and raised by 6 pixels.
  platform::Button& button = RoundButton(parent, name, Icon::None, place);
  Text(button.object(), "arrow", arrow, {{0.5f, 0.5f}, {0, -6}, place.size}, place.size.y * 0.6f, look::kText, true);
  return button;
}

}  // namespace

Object& BuildShop(platform::Scene& scene) {
  Object& root = Screen(scene, "ShopMenu", 10, true);
  auto& menu = root.AddComponent<ShopMenu>();
  Text(root, "title", "BALL SHOP", {{0.5f, 0}, {0, 230}, {900, 130}}, look::kTitle, look::kText, true);
  Object& stage = Panel(root, "stage", {{0.5f, 0.5f}, {0, -160}, {1000, 640}}, look::kPanel, 60).object();
  menu.ballLight = &Disc(stage, "ballLight", {{0.5f, 0.5f}, {0, 0}, {400, 400}}, look::kGold.WithAlpha(0.45f)).object();
  menu.ballLight->AddComponent<velmo::ui::UiPop>();
  // The row has no size of its own, so its children are placed from the middle of the stage.
  Object& row = Group(stage, "ballContainer", {{0.5f, 0.5f}, {0, 0}, {0, 0}});
  menu.ballContainer = &row;
  const auto& skins = BallSkins();
  // Balls are added in list order, so balls[i] has ID i. Reordering BallSkins changes which skin
  // an identifier names.
  for (size_t i = 0; i < skins.size(); ++i) menu.balls.emplace_back(&ShopBall(row, static_cast<int>(i), skins[i]));
  Object& lock = Panel(stage, "lockedIcon", {{0.5f, 0.5f}, {0, 175}, {240, 70}}, platform::Color::Hex(0x0b1030, 0.85f), 35)
                      .object();
  // The lock's own fill is translucent, but the stage behind it is opaque, so Text gives this
  // label no outline.
  Text(lock, "text", "LOCKED", {{0.5f, 0.5f}, {0, 0}, {220, 56}}, look::kSmall, look::kMuted, true);
  menu.lockedIcon = &lock;
  // The arrows share the stage's -160 offset, which keeps them level with the balls.
  menu.btnLast = &ArrowButton(root, "btnLast", "<", {{0, 0.5f}, {16, -160}, {look::kTouch, look::kTouch}});
  menu.btnNext = &ArrowButton(root, "btnNext", ">", {{1, 0.5f}, {-16, -160}, {look::kTouch, look::kTouch}});
  Object& locked = Panel(root, "lockedState", {{0.5f, 0.5f}, {0, 250}, {760, 90}}, look::kPanel, 45).object();
  menu.lockedState = &locked;
  Text(locked, "caption", "UNLOCK FOR", {{0, 0.5f}, {40, 0}, {330, 80}}, look::kBody, look::kMuted, true,
       platform::TextAlign::Right);
  Picture(locked, "gem", Icon::Gem, {{0, 0.5f}, {400, 0}, {80, 80}}, look::kGem);
  // Left-aligned from 490, just after the gem that ends at 480, so a longer price grows away from
  // the gem.
  menu.priceTxt = &Text(locked, "priceTxt", "100", {{0, 0.5f}, {490, 0}, {200, 80}}, look::kHeading, look::kGem, true,
                        platform::TextAlign::Left);
  // Takes exactly the same place as lockedState, so only one of the two can be read at a time.
  Object& owned = Panel(root, "selectedState", {{0.5f, 0.5f}, {0, 250}, {760, 90}}, look::kPanel, 45).object();
  menu.selectedState = &owned;
  menu.pickState = &Text(owned, "pickState", "UNLOCKED \xC2\xB7 TAP USE IT TO ROLL WITH IT", {{0.5f, 0.5f}, {0, 0}, {720, 64}},
                         look::kSmall, look::kGo, true)
                        .object();
  // A child of the owned panel with the same size, so it covers that panel's own text when shown
  // and is hidden along with the panel.
  Object& equipped = Panel(owned, "equippedState", {{0.5f, 0.5f}, {0, 0}, {760, 90}}, look::kPrimary, 45).object();
  Text(equipped, "text", "EQUIPPED \xC2\xB7 YOUR BALL", {{0.5f, 0.5f}, {0, 0}, {720, 64}}, look::kSmall,
       look::kText, true);
  menu.equippedState = &equipped;
  menu.btnBuy = &Button(root, "btnBuy", "GET IT", Icon::Ball, {{0.5f, 1}, {0, -400}, {600, 170}}, look::kPrimary);
  // Relies on Button naming its label "caption"; if the kit renames it, this lookup finds no child
  // to read the label from.
  menu.buyTxt = menu.btnBuy->object().FindChild("caption")->GetComponent<platform::Label>();
  menu.btnBack = &Button(root, "btnBack", "BACK", Icon::Home, {{0.5f, 1}, {0, -180}, {460, look::kTouch}});
  return root;
}

}  // namespace velmo::content::ui

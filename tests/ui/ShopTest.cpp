// The ball shop: buying with gems, picking, the sliding row.

#include <cmath>

#include "MenuSceneFixture.h"
#include "content/art/BallArt.h"
#include "content/ui/BallSkins.h"
#include "platform/widgets/Graphics.h"
#include "core/PlayerData.h"
#include "ui/Hint.h"
#include "ui/ShopMenu.h"
#include "ui/SkinPreview.h"

namespace velmo::test {
namespace {

// Opens the shop from the start screen, moves along the row with the buttons and compares the
// shop's own state with the stored gems, unlocks and pick, and with the ball on the start screen.
class ShopTest : public MenuSceneFixture {
 protected:
  // Launches the game itself, so a stored value that the launch should meet has to be written
  // before this call.
  ShopMenu& OpenShop() {
    Launch();
    Tap("GameStartMenu/btnShop");
    return ScreenComponent<ShopMenu>("ShopMenu");
  }
  // The message line's text while it shows; "" when hidden.
  std::string HintShown() {
    // No message line and a hidden one both give "", so old text left in a hidden line is not
    // taken for a message.
    Hint* hint = menus().hint.get();
    return hint && hint->object().activeSelf() ? hint->text->text : "";
  }
  SkinPreview& StartBall() { return *menus().GameStart->FindChild("mainBall")->GetComponent<SkinPreview>(); }
};

TEST_F(ShopTest, OpensOnThePickedBallInTheMiddleShownUnlocked) {
  ShopMenu& shop = OpenShop();
  EXPECT_TRUE(PlayerData::ClickedShop());
  EXPECT_EQ(shop.curBallID, 0);
  EXPECT_TRUE(shop.selectedState->activeSelf());
  EXPECT_TRUE(shop.equippedState->activeInHierarchy()) << "the ball in use says so";
  EXPECT_FALSE(shop.pickState->activeInHierarchy());
  EXPECT_EQ(shop.buyTxt->text, "EQUIPPED");
  EXPECT_FALSE(shop.lockedState->activeSelf());
  // With ball 0 in the middle, a ball's offset is its ID times the spacing: ball 2 sits at x 2.92
  // and z 2.02.
  for (const auto& ball : shop.balls) {
    const platform::Vec3 at = ball->transform().localPosition();
    EXPECT_FLOAT_EQ(at.x, 1.46f * static_cast<float>(ball->ID));
    EXPECT_FLOAT_EQ(at.z, 1.01f * static_cast<float>(ball->ID));
  }
  Tap("btnLast");
  EXPECT_EQ(shop.curBallID, 0) << "no wrap-around at the first ball";
}

TEST_F(ShopTest, BuysWithEnoughGemsRefusesWithoutAndPicksAnUnlockedBall) {
  ShopMenu& shop = OpenShop();
  Tap("btnNext");
  // The row needs time to slide before the middle ball is read.
  RunFor(0.35);
  ASSERT_EQ(shop.curBallID, 1);
  EXPECT_TRUE(shop.lockedState->activeSelf());
  // Taken from the ball, so the test holds when prices change.
  const int32_t price = shop.curBall()->price;
  EXPECT_EQ(shop.priceTxt->text, std::to_string(price));

  EXPECT_EQ(shop.buyTxt->text, "GET IT");

  // One gem short must cost nothing, and the message names the gap: price - (price - 1) = 1.
  PlayerData::StoreDiamond(price - 1);
  Tap("btnBuy");
  EXPECT_FALSE(PlayerData::isBallUnlocked(1)) << "one gem short";
  EXPECT_EQ(PlayerData::StoreDiamond(), price - 1);
  EXPECT_EQ(HintShown(), "NOT ENOUGH GEMS: 1 MORE");

  PlayerData::StoreDiamond(price);
  RunFor(2);
  Tap("btnBuy");
  EXPECT_TRUE(PlayerData::isBallUnlocked(1));
  EXPECT_EQ(PlayerData::StoreDiamond(), 0);
  EXPECT_TRUE(shop.selectedState->activeSelf());
  EXPECT_EQ(HintShown(), "NEW BALL UNLOCKED!");
  EXPECT_TRUE(Shown("ShopMenu")) << "bought, not yet picked";
  EXPECT_EQ(PlayerData::ballPickedID(), 0);
  EXPECT_FALSE(shop.equippedState->activeInHierarchy()) << "owned but not the ball in use";
  EXPECT_TRUE(shop.pickState->activeInHierarchy());
  EXPECT_EQ(shop.buyTxt->text, "USE IT");

  // The same button buys a locked ball and picks an owned one, so it takes this second tap to
  // change the ball in use.
  Tap("btnBuy");
  EXPECT_EQ(PlayerData::ballPickedID(), 1);
  EXPECT_TRUE(Shown("GameStartMenu")) << "picking closes the shop";
  EXPECT_EQ(StartBall().shownSkin(), 1u);

  // The skin was right without a reload; this shows that a fresh scene finds it from the stored
  // pick as well.
  engine().LoadScene(0);  // the next run
  RunFrames(2);
  EXPECT_EQ(StartBall().shownSkin(), 1u);
}

TEST_F(ShopTest, QuickPressesEndInOneSettleAtTheLastBallPressedTo) {
  ShopMenu& shop = OpenShop();
  // No wait between the taps: each must count although the row is still moving, so three presses
  // lead from ball 0 to ball 3.
  for (int i = 0; i < 3; ++i) Tap("btnNext");
  EXPECT_FALSE(shop.ballLight->activeSelf()) << "hidden while the row moves";
  RunFor(0.34);
  EXPECT_EQ(shop.curBallID, 3);
  EXPECT_TRUE(shop.ballLight->activeSelf());
  // Offsets now count from ball 3: it sits at 0 and ball 0 at 1.46 * -3 = -4.38.
  for (const auto& ball : shop.balls)
    EXPECT_FLOAT_EQ(ball->transform().localPosition().x, 1.46f * static_cast<float>(ball->ID - 3));
  // As many presses as there are balls, starting from ball 3, is more than the row has left.
  for (size_t i = 0; i < shop.balls.size(); ++i) Tap("btnNext");
  RunFor(0.34);
  EXPECT_EQ(shop.curBallID, static_cast<int32_t>(shop.balls.size()) - 1) << "no wrap-around at the last ball";
}

TEST_F(ShopTest, PreviewsAreTheBallsOwnMeshInItsSkinTurningUnlessMotionIsReduced) {
  ShopMenu& shop = OpenShop();
  const auto& skins = content::ui::PreviewSkinMaterials();
  for (const auto& ball : shop.balls) {
    const auto* model = ball->object().GetComponent<platform::MeshImage>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->mesh, content::art::BallMesh()) << "the mesh the ball rolls as";
    // The skins are indexed by ball ID, so their order has to follow the IDs.
    EXPECT_EQ(model->material, skins[static_cast<size_t>(ball->ID)]);
  }
  SkinPreview& turning = *shop.balls[0]->object().GetComponent<SkinPreview>();
  const float before = turning.turn();
  RunFor(1);
  // Adding 360 before fmod covers a turn that wrapped: from 350 to 20 gives -330 + 360 = 30, and
  // from 20 to 50 gives 390, which is 30 again.
  EXPECT_NEAR(std::fmod(turning.turn() - before + 360, 360.0f), SkinPreview::kTurnDegreesPerSecond, 1);

  PlayerData::reducedMotion(true);
  RunFor(1);
  // The ball goes to its rest angle, not merely to a stop where it was, and does so while the shop
  // stays open.
  EXPECT_FLOAT_EQ(turning.turn(), SkinPreview::kRestDegrees) << "held still";

  PlayerData::ballPickedID(2);
  PlayerData::UnlockBall(2);
  Tap("ShopMenu/btnBack");
  // The pick was written straight to the player data and not through the shop's button, so the
  // start ball is told to read it.
  StartBall().SetBallSkin();
  EXPECT_EQ(StartBall().object().GetComponent<platform::MeshImage>()->material, skins[2])
      << "the start screen wears the picked skin";
}

TEST_F(ShopTest, AStoredPickThatNamesNoBallCountsAsBallZero) {
  // Has to come before OpenShop, whose launch reads the pick.
  PlayerData::ballPickedID(99);
  ShopMenu& shop = OpenShop();
  EXPECT_EQ(shop.curBallID, 0);
  EXPECT_EQ(StartBall().shownSkin(), 0u);
  Tap("btnBuy");
  EXPECT_EQ(PlayerData::ballPickedID(), 0) << "ball 0 is always unlocked, so the button picks it";
}

}  // namespace
}  // namespace velmo::test

/*
 * Checks the small components that move, turn, hide or skin the track's scenery, by running a
 * scene for a known number of frames and comparing the result with the value worked out for that
 * time. At the fixture's usual step 60 frames are one second, so frame counts stand for times
 * throughout. Components that show motion depend on drawsFrames() or on a collider, and the
 * swinging and scrolling ones also on the GameManager's state. Tests of random picks repeat the
 * draw until a missing outcome would be very unlikely.
 */
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "core/GameStateData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "track/AutoDisableObject.h"
#include "track/AutoRotateAround.h"
#include "track/OffsetTexture.h"
#include "track/RotationFix.h"
#include "track/SetRandomLocalPosition.h"
#include "track/SetupPosAndRotate.h"
#include "track/WorldSkin.h"

namespace velmo::test {
namespace {

using platform::Quat;
using platform::Vec3;

using DecorationTest = TrackFixture;

// One second turns the wheel by 100 degrees about z. The 30 degree tilt it starts with is still in
// the expected rotation, so the turn adds to the start rotation and does not replace it.
TEST_F(DecorationTest, AutoRotateAroundTurnsAtItsSpeedAndWrapsOnlyTheStep) {
  engine().drawsFrames(true);
  platform::Object& wheel = scene().CreateObject("wheel");
  wheel.transform().eulerAngles({30, 0, 0});
  wheel.AddComponent<AutoRotateAround>();
  Frames(60);
  EXPECT_LT(platform::Angle(wheel.transform().rotation(), Quat::Euler(30, 0, 100)), 0.05f);
}

// One frame of 4 s at 100 degrees per second is a step of 400 degrees, and 400 - 360 leaves 40.
// The option is set before Restart() so that the new engine runs with it.
TEST_F(DecorationTest, AutoRotateAroundLongStallAddsTheRemainderOfItsStep) {
  options.fixedDelta = 4.0;
  Restart();
  engine().drawsFrames(true);
  platform::Object& wheel = scene().CreateObject("wheel");
  wheel.AddComponent<AutoRotateAround>().axis = AutoRotateAround::AXIS::Y;
  Frames(1);
  EXPECT_LT(platform::Angle(wheel.transform().rotation(), Quat::Euler(0, 40, 0)), 0.05f);
}

// Where nothing draws, what only shows stands still; a turning part something
// can touch (a collider on it or under it) turns all the same.
TEST_F(DecorationTest, WithNothingDrawnOnlyWhatCanBeTouchedTurns) {
  platform::Object& star = scene().CreateObject("star");
  star.AddComponent<AutoRotateAround>();
  platform::Object& blade = scene().CreateObject("blade");
  blade.AddComponent<AutoRotateAround>();
  // The collider sits on a child and not on the blade itself, so the blade turns only if the
  // search for colliders goes below the turning object.
  platform::Object& edge = scene().CreateObject("edge", &blade);
  edge.transform().localPosition({2, 0, 0});
  edge.AddComponent<platform::BoxCollider>();
  platform::Object& belt = scene().CreateObject("belt");
  auto& renderer = belt.AddComponent<platform::MeshRenderer>(platform::shapes::Box(), platform::MakeMaterial({1, 1, 1}));
  belt.AddComponent<OffsetTexture>().speed = 0.5f;
  Frames(60);
  EXPECT_LT(platform::Angle(star.transform().rotation(), Quat{}), 1e-4f);
  EXPECT_LT(platform::Angle(blade.transform().rotation(), Quat::Euler(0, 0, 100)), 0.05f);
  EXPECT_EQ(renderer.material().mainTextureOffset.x, 0);
}

// The wave has a period of twice the length: 50 over 40 comes back down to 80 - 50 = 30, and 90 is
// 10 into the next period. Negative times mirror, so -10 gives 10, and a length of 0 gives 0.
TEST_F(DecorationTest, PingPongRisesAndFallsOverTwiceItsLength) {
  struct Case {
    float t, length, expected;
  };
  for (const Case& c : {Case{0, 40, 0}, Case{10, 40, 10}, Case{40, 40, 40}, Case{50, 40, 30}, Case{80, 40, 0},
                        Case{90, 40, 10}, Case{-10, 40, 10}, Case{5, 0, 0}})
    EXPECT_FLOAT_EQ(SetupPosAndRotate::PingPong(c.t, c.length), c.expected) << "t " << c.t << " length " << c.length;
}

// The expected shares follow (rateRotate + 1) / 100: 15 gives 0.16, 0 still gives 0.01, -1 gives
// none and 99 gives all.
TEST_F(DecorationTest, SetupPosAndRotateSwingsByTheWaveChance) {
  struct Case {
    float rateRotate;
    double expected;  // share that swings
  };
  for (const Case& c : {Case{15, 0.16}, Case{0, 0.01}, Case{-1, 0}, Case{99, 1}}) {
    Restart();
    AddGameManager().rateRotate = c.rateRotate;
    constexpr int kCount = 2000;
    for (int i = 0; i < kCount; ++i) scene().CreateObject("tree").AddComponent<SetupPosAndRotate>().checkRotate = true;
    Frames(2);
    std::vector<SetupPosAndRotate*> swinging;
    // A tree that does not swing removes its component, so the components still found are the
    // swinging ones. With 2000 trees the tolerance of 0.025 is about three standard deviations at
    // a share of 0.16.
    scene().FindObjectsOfType(swinging);
    EXPECT_NEAR(static_cast<double>(swinging.size()) / kCount, c.expected, 0.025) << "rateRotate " << c.rateRotate;
  }
}

TEST_F(DecorationTest, SetupPosAndRotateWithoutSwingStillPlacesAndRemovesItself) {
  AddGameManager();
  // Both start outside the range of -4 to 4, on the wrong side, so the first tree replaces them.
  float lo = 10, hi = -10;
  std::vector<platform::Object*> trees;
  for (int i = 0; i < 50; ++i) {
    platform::Object& tree = scene().CreateObject("tree");
    tree.transform().localPosition({0, 3, 7});
    tree.AddComponent<SetupPosAndRotate>();
    trees.push_back(&tree);
  }
  Frames(2);
  for (platform::Object* tree : trees) {
    EXPECT_EQ(tree->GetComponent<SetupPosAndRotate>(), nullptr);
    const Vec3 p = tree->transform().localPosition();
    EXPECT_EQ(p.y, 3);
    EXPECT_EQ(p.z, 7);
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  EXPECT_GE(lo, -4);
  EXPECT_LE(hi, 4);
  // A spread of more than half the range shows that x is drawn anew for the trees, while y and z
  // keep what was set.
  EXPECT_GT(hi - lo, 4);
}

TEST_F(DecorationTest, SetupPosAndRotateSwingFollowsTheClockAndFreezesInPause) {
  GameManager& gm = AddGameManager();
  // At 100 the swing is certain, so the test does not hang on the draw.
  gm.rateRotate = 100;
  platform::Object& sign = scene().CreateObject("sign");
  auto& swing = sign.AddComponent<SetupPosAndRotate>();
  swing.checkRotate = true;
  swing.setLocalPosX = false;
  Frames(60);  // t = 1: p = 35, angle 15
  EXPECT_LT(platform::Angle(sign.transform().localRotation(), Quat::Euler(0, 15, 0)), 0.05f);
  gm.state(GameManager::State::Pause);
  Frames(30);
  EXPECT_LT(platform::Angle(sign.transform().localRotation(), Quat::Euler(0, 15, 0)), 0.05f);
  gm.state(GameManager::State::Playing);
  Frames(1);  // jumps to where the clock is: t = 91/60, p = 53.08, angle 33.08 -> 40 - |53.08 - 40| - 20
  // PingPong folds 53.08 back to 80 - 53.08 = 26.92, and taking off 20 leaves about 6.92 degrees.
  // The 30 paused frames count in the 91, since the clock ran on while the sign stood still.
  const float p = SetupPosAndRotate::PingPong(91.0f / 60 * 35, 40);
  EXPECT_LT(platform::Angle(sign.transform().localRotation(), Quat::Euler(0, p - 20, 0)), 0.05f);
}

// X is on without being set and Z is switched on here, while Y is not, so y keeps the template's
// 9. The position is read right after Instantiate() with no frame between, so the pick has to be
// made while the copy is created.
TEST_F(DecorationTest, SetRandomLocalPositionTakesOnlyTheChosenAxes) {
  platform::Object& tmpl = scene().CreateTemplate("lamp");
  tmpl.transform().localPosition({9, 9, 9});
  auto& random = tmpl.AddComponent<SetRandomLocalPosition>();
  random.localPositions = {{-3, 1, 2}, {3, 1, 2}};
  random.Z = true;
  std::set<float> xs;
  for (int i = 0; i < 40; ++i) {
    platform::Object& lamp = scene().Instantiate(tmpl, nullptr);
    const Vec3 p = lamp.transform().localPosition();
    xs.insert(p.x);
    EXPECT_EQ(p.y, 9);
    EXPECT_EQ(p.z, 2);
  }
  EXPECT_EQ(xs, (std::set<float>{-3, 3}));
}

TEST_F(DecorationTest, RotationFixHoldsTheSurfaceRotationAndRestartsItsTimer) {
  platform::Object& ball = scene().CreateObject("ball");
  platform::Object& effect = scene().CreateObject("hit", &ball);
  auto& fix = effect.AddComponent<RotationFix>();
  effect.SetActive(false);
  const Quat surface = Quat::Euler(-45, 0, 0);
  fix.FreezeRotation(surface);
  EXPECT_TRUE(effect.activeSelf());
  // The effect is a child of the ball, so without the fix this turn would carry it along.
  ball.transform().rotation(Quat::Euler(10, 70, 5));
  Frames(12);  // 0.2 s
  EXPECT_LT(platform::Angle(effect.transform().rotation(), surface), 0.05f);
  fix.FreezeRotation(surface);
  Frames(17);  // 0.2 + 0.283 s: past the first call's end, before the second's
  EXPECT_TRUE(effect.activeSelf());
  // Now 19 frames, or 0.317 s, have passed since the second call, so its timer has run out: the
  // effect is switched off and the hold on its rotation released.
  Frames(2);
  EXPECT_FALSE(effect.activeSelf());
  EXPECT_FALSE(fix.fixedRotation);
}

// A delay of 0.5 s is 30 frames, so the checks sit one frame on either side of it. Enabling the
// spark again starts a new delay. With destroy set, the object itself goes, which the Ref shows by
// turning false.
TEST_F(DecorationTest, AutoDisableObjectActsOncePerEnabling) {
  platform::Object& spark = scene().CreateObject("spark");
  spark.SetActive(false);
  spark.AddComponent<AutoDisableObject>().delay = 0.5f;
  spark.SetActive(true);
  Frames(29);
  EXPECT_TRUE(spark.activeSelf());
  Frames(2);
  EXPECT_FALSE(spark.activeSelf());
  spark.SetActive(true);
  Frames(31);
  EXPECT_FALSE(spark.activeSelf());

  platform::Object& smoke = scene().CreateObject("smoke");
  auto& gone = smoke.AddComponent<AutoDisableObject>();
  gone.destroy = true;
  platform::Ref<platform::Object> ref(&smoke);
  Frames(61);
  EXPECT_FALSE(ref);
}

TEST_F(DecorationTest, OffsetTextureScrollsWithTheClockAndHoldsInPause) {
  engine().drawsFrames(true);
  GameManager& gm = AddGameManager();
  platform::Object& belt = scene().CreateObject("belt");
  auto shared = platform::MakeMaterial({1, 1, 1});
  auto& renderer = belt.AddComponent<platform::MeshRenderer>(platform::shapes::Box(), shared);
  belt.AddComponent<OffsetTexture>().speed = 0.5f;
  Frames(150);  // 2.5 s
  // 2.5 s at 0.5 per second is 1.25, and the offset keeps only the fraction, 0.25.
  EXPECT_NEAR(renderer.material().mainTextureOffset.x, 0.25f, 1e-5);
  EXPECT_EQ(shared->mainTextureOffset.x, 0) << "the scroll is this renderer's own";
  gm.state(GameManager::State::Pause);
  Frames(30);
  EXPECT_NEAR(renderer.material().mainTextureOffset.x, 0.25f, 1e-5);
}

class WorldSkinTest : public TrackFixture {
 protected:
  std::shared_ptr<platform::Texture> defaultTexture = std::make_shared<platform::Texture>(1, 1);
  std::shared_ptr<platform::Texture> desert = std::make_shared<platform::Texture>(1, 1);
  std::shared_ptr<platform::Texture> snow = std::make_shared<platform::Texture>(1, 1);

  // Runs one WorldSkin at the given scene load and returns the texture it put on the material. The
  // material is new for each call, so an earlier pick cannot show through; the load number must be
  // set before the frame that lets the component act.
  std::shared_ptr<const platform::Texture> Pick(int sceneLoad, std::vector<WorldSkin::SkinInfo> skins) {
    GameStateData::curLevelIndex = sceneLoad;
    auto material = platform::MakeMaterial({1, 1, 1});
    auto& skin = scene().CreateObject("skin").AddComponent<WorldSkin>();
    skin.worldMaterial = material;
    skin.defaultTexture = defaultTexture;
    skin.skins = std::move(skins);
    Frames(1);
    return material->mainTexture;
  }
};

// Load 1 takes the default although both skins have weight. From load 2 on the weights decide, and
// a weight of 0 is not drawn. Thirty even draws would miss one of the two skins about twice in a
// billion runs.
TEST_F(WorldSkinTest, FirstLoadUsesTheDefaultLaterLoadsDrawByWeight) {
  EXPECT_EQ(Pick(1, {{desert, 1}, {snow, 1}}), defaultTexture);
  EXPECT_EQ(Pick(2, {{desert, 0}, {snow, 1}}), snow);
  std::set<const platform::Texture*> seen;
  for (int i = 0; i < 30; ++i) seen.insert(Pick(3 + i, {{desert, 1}, {snow, 1}}).get());
  EXPECT_EQ(seen, (std::set<const platform::Texture*>{desert.get(), snow.get()}));
}

// An empty list and a list with only zero or negative weights both leave nothing to draw from.
TEST_F(WorldSkinTest, NoUsableWeightFallsBackToTheDefault) {
  EXPECT_EQ(Pick(2, {}), defaultTexture);
  EXPECT_EQ(Pick(3, {{desert, 0}, {snow, -1}}), defaultTexture);
}

}  // namespace
}  // namespace velmo::test

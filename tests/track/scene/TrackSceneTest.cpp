#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../TrackFixture.h"
#include "audio/SoundManager.h"
#include "ball/BallController.h"
#include "ball/MoveToBall.h"
#include "content/ball/BallScene.h"
#include "content/track/TrackLook.h"
#include "content/track/TrackPieces.h"
#include "content/track/TrackScene.h"
#include "content/track/TrackWaves.h"
#include "core/Names.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BlobShadow.h"
#include "track/HandleSpawnAndSpeed.h"
#include "track/NextLevelPath.h"
#include "ui/MenuManager.h"

namespace velmo::test {
namespace {

using platform::Object;

class TrackSceneTest : public TrackFixture {
 protected:
  // With `ballEffects`, the ball's puffs, explosion, magnet and shadow too.
  void Load(bool ballEffects = false) {
    engine().RegisterScene(0, [ballEffects](platform::Scene& s) {
      Object& gm = s.CreateObject("GameManager");
      gm.AddComponent<GameManager>();
      // The ball's sounds and the camera's speed lines reach these managers; without screens they do nothing.
      s.CreateObject("SoundManager").AddComponent<SoundManager>();
      s.CreateObject("MenuManager").AddComponent<MenuManager>();
      Object& ball = content::BuildBall(s);
      Object& camera = content::BuildGameCamera(s);
      content::BuildDragPlane(s, camera);
      content::BuildPlayArea(s);
      content::track::BuildTrack(s, ball);
      if (ballEffects) content::track::BuildBallEffects(s, ball);
    });
    engine().LoadScene(0);
    Frames(1);
  }
};

// What the spawner and the clean-up trigger rely on, for every template.
TEST_F(TrackSceneTest, EveryPieceHasAnEndAndItsPathPartsDirectlyUnderItsRoot) {
  const content::track::TrackPieces pieces = content::track::PieceTemplates(scene());
  std::vector<Object*> all{pieces.marker};
  for (const auto* group : {&pieces.easy, &pieces.medium, &pieces.hard})
    for (const WeightedObject& w : *group) all.push_back(w.gameObject.get());
  EXPECT_GE(pieces.easy.size(), 5u);
  EXPECT_GE(pieces.medium.size(), 5u);
  EXPECT_GE(pieces.hard.size(), 5u);
  for (Object* piece : all) {
    ASSERT_NE(piece, nullptr);
    const Object* end = piece->FindChild("End");
    ASSERT_NE(end, nullptr) << piece->name();
    // A continue puts the ball at the start of the piece it last touched, half
    // a ball from the piece before: nothing fatal may reach into that stretch.
    const float clearFrom = -end->transform().position().y - 1;
    std::vector<Object*> stack(piece->children().begin(), piece->children().end());
    int paths = 0;
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      if (o->CompareTag("Path")) {
        ++paths;
        EXPECT_EQ(o->parent(), piece) << piece->name() << " has a Path part below a child";
      }
      if (const auto* box = o->GetComponent<platform::BoxCollider>(); box && o->CompareTag("Finish")) {
        EXPECT_LE(-o->transform().position().y + box->size().y / 2, clearFrom + 1e-4f)
            << piece->name() << ": " << o->name() << " reaches into the last unit of the piece";
      }
      stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
    EXPECT_GT(paths, 0) << piece->name();
  }
  auto* marker = pieces.marker->GetComponent<NextLevelPath>();
  ASSERT_NE(marker, nullptr);
  EXPECT_GE(marker->levelTxts.size(), content::track::Waves().size());
  EXPECT_EQ(content::track::PieceTemplates(scene()).easy.size(), pieces.easy.size()) << "made once, found again";
}

// The shadow finds the surface under the rolling ball, along the track's own
// down; off the track there is none. Level signs are not painted by a run
// that draws nothing.
TEST_F(TrackSceneTest, TheBallsShadowLiesOnTheSurfaceUnderItAndSignsWaitToBeDrawn) {
  Load(true);
  GameManager::Instance()->StartGame();
  Frames(60);
  Object& ball = *scene().Find("Ball");
  const auto& shadow = *ball.GetComponent<platform::BlobShadow>();
  platform::BlobShadow::Ground ground;
  float alpha = 0, size = 0;
  ASSERT_TRUE(shadow.Place(ground, alpha, size));
  const platform::Vec3 up = platform::Quat::Euler(HandleSpawnAndSpeed::kPieceTiltDegrees, 0, 0) * platform::Vec3{0, 0, 1};
  EXPECT_GT(Dot(ground.normal, up), 0.99f);
  EXPECT_NEAR(Dot(ball.transform().position() - ground.point, up), 0.5f, 0.05f) << "the ball rests on the surface";
  EXPECT_NEAR(alpha, shadow.darkness, 0.05f);

  ball.transform().position(ball.transform().position() + platform::Vec3{40, 0, 0});
  Frames(1);
  EXPECT_FALSE(shadow.Place(ground, alpha, size)) << "no surface under a ball beside the track";

  const content::track::TrackPieces pieces = content::track::PieceTemplates(scene());
  for (const auto& sign : pieces.marker->GetComponent<NextLevelPath>()->levelTxts) EXPECT_FALSE(sign->painted());
}

// What the magnet's reach meets on the real track, by the tag of the other side.
class ReachLog : public platform::ComponentOf<ReachLog> {
 public:
  void OnTriggerEnter(platform::Collider& other) override { met.insert(other.object().tag()); }
  std::set<std::string> met;
};

TEST_F(TrackSceneTest, TheMagnetOnTheBuiltTrackPullsGemsInAndMeetsNothingElse) {
  Load(true);
  GameManager& gm = *GameManager::Instance();
  gm.isInvincible = true;  // the shield, the magnet and the doubler, for the whole run
  gm.StartGame();
  Object& magnet = *scene().Find("Ball")->FindChild("Magnet");
  auto& log = magnet.AddComponent<ReachLog>();
  int pulled = 0;
  for (int i = 0; i < 20 * 60 && gm.state() == GameManager::State::Playing; ++i) {
    Frames(1);
    std::vector<Object*> gems;
    scene().FindWithTag(std::string(names::kDinamond), gems);
    for (Object* gem : gems)
      if (auto* pull = gem->GetComponent<MoveToBall>(); pull && pull->enabled()) ++pulled;
  }
  EXPECT_TRUE(magnet.activeInHierarchy());
  EXPECT_GT(pulled, 0) << "no gem was pulled in";
  EXPECT_EQ(log.met, std::set<std::string>{std::string(names::kDinamond)});
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TrackSceneTest, ARunKeepsTheTrackComingAndCleansUpBehindTheBall) {
  Load();
  GameManager& gm = *GameManager::Instance();
  HandleSpawnAndSpeed& spawner = *HandleSpawnAndSpeed::Instance();
  // Plain straights, so the ball that nobody steers rolls on for the whole run.
  spawner.useTestPath = true;
  spawner.testPath = {content::track::PieceTemplates(scene()).easy.front().gameObject};
  ASSERT_EQ(spawner.testPath.front()->name(), "Straight");
  gm.StartGame();
  Frames(31);
  ASSERT_EQ(spawner.object().children().size(), 1u);
  platform::Ref<Object> first(spawner.object().children()[0]);
  EXPECT_EQ(first->name(), "LevelMarker");
  size_t most = 0;
  for (int i = 0; i < 20 * 60 && gm.state() == GameManager::State::Playing; ++i) {
    Frames(1);
    most = std::max(most, spawner.object().children().size());
  }
  EXPECT_LE(most, 12u);
  // The ball has passed the first building's end: that copy went on ahead of the other.
  std::vector<Object*> untagged;
  scene().FindWithTag("Untagged", untagged);
  std::vector<float> buildingZ;
  for (Object* o : untagged)
    if (o->name() == "Buildings") buildingZ.push_back(o->transform().position().z);
  ASSERT_EQ(buildingZ.size(), 2u);
  EXPECT_GT(std::max(buildingZ[0], buildingZ[1]), 210.0f);
  EXPECT_GT(gm.ballDistance(), 60);
  EXPECT_FALSE(first) << "the clean-up trigger removed the first piece once the ball was past it";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace velmo::test

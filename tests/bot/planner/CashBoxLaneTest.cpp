#include <gtest/gtest.h>

#include "bot/LanePlanner.h"
#include "bot/TrackView.h"
#include "content/track/TrackPieces.h"
#include "track/CashBoxSlot.h"
#include "track/HandleSpawnAndSpeed.h"
#include "track/TrackFixture.h"

namespace velmo::test {
namespace {

using platform::Object;

// Each piece that can show the run's cash box, placed as the spawner places
// it with its box shown, and the ball coming onto it in the middle of the track.
class CashBoxLaneTest : public TrackFixture {};

TEST_F(CashBoxLaneTest, TheBotSteersThroughAShownCashBoxRatherThanAlongTheGems) {
  AddGameManager();
  Object& spawner = scene().CreateObject("Spawner");
  spawner.AddComponent<HandleSpawnAndSpeed>();
  const content::track::TrackPieces pieces = content::track::PieceTemplates(scene());
  int tried = 0;
  for (const auto* group : {&pieces.easy, &pieces.medium, &pieces.hard})
    for (const WeightedObject& w : *group) {
      if (!FindCashBoxSlot(*w.gameObject)) continue;
      SCOPED_TRACE(w.gameObject->name());
      ++tried;
      Object& piece = scene().Instantiate(*w.gameObject, {}, platform::Quat::Euler(HandleSpawnAndSpeed::kPieceTiltDegrees, 0, 0));
      piece.SetParent(&spawner, true);
      Object& slot = *FindCashBoxSlot(piece);
      slot.SetActive(true);
      const float boxAcross = slot.transform().position().x;

      bot::TrackView view;
      view.Look(-2, 0);
      const bot::BallState ball{{0, 0, 0}, 12, 0};
      const float lane = bot::LanePlanner().Choose(view, ball, 0);
      EXPECT_NEAR(lane, boxAcross, 0.75f);

      slot.SetActive(false);
      view.Look(-2, 0.1);
      EXPECT_GT(std::fabs(bot::LanePlanner().Choose(view, ball, 0) - boxAcross), 1.5f) << "no box shown: the gems";
      scene().Destroy(piece);
      Frames(1);
    }
  EXPECT_EQ(tried, 2);
}

}  // namespace
}  // namespace velmo::test

// The planner's lane scores against a plain reference that walks each lane
// cut by cut and tests every part of the view where the ball would be, on
// hand-made stretches of track, on every piece the game places and on
// random tracks.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "bot/LanePlanner.h"
#include "bot/TrackView.h"
#include "content/track/PieceBuilder.h"
#include "content/track/PieceCatalogue.h"
#include "content/track/TrackPieces.h"
#include "track/HandleSpawnAndSpeed.h"
#include "track/MovingBoxTrap.h"
#include "track/TrackFixture.h"

namespace velmo::test {
namespace {

using bot::LanePlanner;
using bot::TrackView;
using content::track::kPieceLength;
using content::track::PieceBuilder;
using Kind = TrackView::Kind;

// The rules, read one lane at a time.
LanePlanner::Scores Reference(const TrackView& view, const bot::BallState& ball) {
  // The floor of 3 keeps the divisions by speed finite for a ball at rest and gives a slow one
  // some distance to slide over in. The horizon below still takes the ball's own speed.
  const float speed = std::max(ball.speedAlong, 3.0f);
  const float horizon = LanePlanner::Horizon(ball.speedAlong);
  const float x0 = ball.position.across;
  LanePlanner::Scores scores;
  for (int l = 0; l < bot::kLanes; ++l) {
    const float lane = bot::LaneX(l);
    // The distance the slide to the lane takes, longer for a farther lane. From across -3.5 to
    // lane 4 at speed 12 it is 12 * (0.2 + 0.06 * 7.5) = 7.8, so 3 units on the ball is at about
    // -0.6.
    const float reach = speed * (0.2f + 0.06f * std::fabs(lane - x0));
    LanePlanner::LaneScore& s = scores[static_cast<size_t>(l)];
    float flightUntil = -1, gapStart = -1;
    for (float d = 0.75f; d <= horizon; d += 0.75f) {
      const float along = ball.position.along + d, seconds = d / speed;
      const float across = d >= reach ? lane : x0 + (lane - x0) * (d / reach);
      const int bin = view.BinOf(along);
      const auto holds = [&](Kind kind) {
        // Past either end of the view no kind holds, so such a cut is neither hazard nor void and
        // the lane stays clear there.
        if (bin < 0 || bin >= TrackView::kBins) return false;
        for (const TrackView::Part* part : view.parts()) {
          const TrackView::Part& p = *part;
          // What moves counts only in the bins the view gives it, even where its shifted box would
          // reach farther.
          if (p.kind != kind || (p.moves && (bin < p.firstBin || bin > p.lastBin))) continue;
          // Ground is shrunk by 0.15, so a cut right at a floor's edge is not carried. A gem is
          // widened by 0.4 each way, which makes it at least 0.8 long, so it cannot slip between
          // two cuts 0.75 apart.
          float margin = kind == Kind::Ground ? -0.15f : kind == Kind::Gem ? 0.4f : 0.0f, ds = 0, da = 0;
          if (kind == Kind::Hazard) {
            margin = 0.5f + 0.3f;  // the ball's radius and a clearance
            // The box is tested where it will be when the ball gets there: 6 units on at speed 12
            // is 0.5 s, so a box running at 2 along the track is shifted by 1.
            ds = p.velocity.along * seconds;
            da = p.velocity.across * seconds;
          }
          if (along >= p.box.min.along + ds - margin && along <= p.box.max.along + ds + margin &&
              across >= p.box.min.across + da - margin && across <= p.box.max.across + da + margin)
            return true;
        }
        return false;
      };
      // Tested before flight and ground, so a hazard ends the lane even for a ball in the air.
      if (holds(Kind::Hazard)) break;
      // Each cut on the pad renews the flight. A pad touched about 2 units on carries to about 21,
      // past the 18 looked at from along 0 at speed 12.
      if (holds(Kind::Launch)) flightUntil = along + 19;
      // Ground wins where it overlaps a void, and a cut with neither is no gap. Landing clears
      // gapStart, so each hole is measured by itself.
      if (along < flightUntil || holds(Kind::Ground) || !holds(Kind::Void)) {
        gapStart = -1;
      } else {
        // A negative gapStart reads as no gap, so a hole begun behind along 0 is restarted at each
        // cut until along 0. For a hole from -2 to 3 the start goes -1.5, -0.75, 0, and at 3 the
        // gap is 3, not over the 12 * 0.25 allowed.
        if (gapStart < 0) gapStart = along;
        if (along - gapStart > speed * 0.25f) break;
      }
      // Counts cuts on a gem rather than gems, so a long enough box adds more than one.
      if (holds(Kind::Gem)) ++s.gems;
      if (holds(Kind::CashBox)) s.cashBox = true;
      // Set last, so the cut that ends a lane is not part of its clear distance.
      s.clear = d;
    }
  }
  return scores;
}

class LaneScoresTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    AddGameManager();
    spawner_ = &scene().CreateObject("Spawner");
    spawner_->AddComponent<HandleSpawnAndSpeed>();
  }

  // Places a copy of `piece` under the spawner, its start `along` down the track.
  void Place(const platform::Object& piece, float along) {
    const platform::Vec3 at = bot::kDownSlope * along;
    scene().Instantiate(piece, at, platform::Quat::Euler(HandleSpawnAndSpeed::kPieceTiltDegrees, 0, 0))
        .SetParent(spawner_, true);
  }
  // Called after each track, so that its parts do not score for the next one.
  void Clear() {
    for (platform::Object* piece : spawner_->children()) scene().Destroy(*piece);
    Frames(1);
  }

  // The planner's view as the bot looks from `ball`, and the whole view, which the reference reads.
  void Look(const bot::BallState& ball) {
    const float from = ball.position.along - LanePlanner::kLookBehind;
    // This view is cut to the reach the speed needs, while the other has no such limit. Equal
    // scores therefore also show that the shorter look leaves out nothing that matters. Both start
    // at the same place and time, so their bins and moving parts line up.
    view_.Look(from, engine().clock().time(), LanePlanner::FixedReach(ball.speedAlong));
    whole_.Look(from, engine().clock().time());
  }

  // Scores the lanes from `ball` and checks them, and the lane chosen, against the reference.
  LanePlanner::Scores Check(const bot::BallState& ball, float aim = 0) {
    Look(ball);
    LanePlanner planner;
    const LanePlanner::Scores scores = planner.ScoreLanes(view_, ball);
    const LanePlanner::Scores expected = Reference(whole_, ball);
    for (int l = 0; l < bot::kLanes; ++l) {
      SCOPED_TRACE("lane " + std::to_string(bot::LaneX(l)));
      const auto& got = scores[static_cast<size_t>(l)];
      const auto& want = expected[static_cast<size_t>(l)];
      // Exact comparison is fine here: the reference's clear is a sum of 0.75 steps, which a float
      // holds without rounding.
      EXPECT_EQ(got.clear, want.clear);
      EXPECT_EQ(got.gems, want.gems);
      EXPECT_EQ(got.cashBox, want.cashBox);
    }
    const float chosen = planner.Choose(view_, ball, aim);
    // The first planner has already scored this view and the new one has not, so a difference
    // would mean that Choose depends on what an earlier call left behind.
    EXPECT_EQ(LanePlanner().Choose(view_, ball, aim), chosen) << "a fresh planner chooses alike";
    return scores;
  }

  platform::Object* spawner_ = nullptr;
  // Kept between looks, since the speed of a moving part comes from where it was at the look
  // before.
  TrackView view_, whole_;
};

const LanePlanner::LaneScore& At(const LanePlanner::Scores& scores, float lane) {
  // Rounding absorbs float error in the division. The lane must lie within the planner's range, as
  // the index is not checked.
  return scores[static_cast<size_t>(std::lround((lane - bot::kLaneMin) / bot::kLaneStep))];
}

TEST_F(LaneScoresTest, HandMadeStretchesScoreAsTheRulesRead) {
  struct Case {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture anything.
    void (*build)(PieceBuilder&);
    bot::BallState ball;
    void (*expect)(const LanePlanner::Scores&);
    float placedAt = 0;  // where the piece starts along the track
  };
  const Case cases[] = {
      {"a hole shorter than a jump", [](PieceBuilder& p) { p.Floor(0, 6); p.FallZone(-4.5f, 4.5f, 6, 7); p.Floor(7, kPieceLength); },
       {{0, 0, 0}, 12, 0},
       [](const LanePlanner::Scores& s) { EXPECT_EQ(At(s, 0).clear, 18.0f) << "crossed, to the horizon"; }},
      {"a hole longer than a jump", [](PieceBuilder& p) { p.Floor(0, 4); p.FallZone(-4.5f, 4.5f, 4, kPieceLength); },
       {{0, 0, 0}, 12, 0},
       [](const LanePlanner::Scores& s) {
         for (const auto& lane : s) EXPECT_LT(lane.clear, 8.0f);
       }},
      {"a trap spanning the middle lanes",
       [](PieceBuilder& p) { p.Floor(0, kPieceLength); p.Obstacle(0, 8, 3); p.GemLine(3, 3, 2, 10, 4); },
       {{0, 0, 0}, 12, 0},
       [](const LanePlanner::Scores& s) {
         for (float lane : {-1.5f, 0.0f, 1.5f}) EXPECT_LT(At(s, lane).clear, 8.0f) << lane;
         for (float lane : {-3.0f, 3.0f}) EXPECT_EQ(At(s, lane).clear, 18.0f) << lane;
         EXPECT_GT(At(s, 3).gems, 0);
       }},
      {"sliding over into a trap on the way",
       [](PieceBuilder& p) { p.Floor(0, kPieceLength); p.Obstacle(0, 2.5f, 1); },
       {{-3.5f, 0, 0}, 12, 0},
       [](const LanePlanner::Scores& s) {
         EXPECT_LT(At(s, 4).clear, 3.0f) << "crosses the middle by the trap";
         EXPECT_EQ(At(s, -3.5f).clear, 18.0f);
       }},
      {"a launch pad over a hole",
       [](PieceBuilder& p) { p.Floor(0, 3); p.LaunchPad(2, 2, 2); p.FallZone(-4.5f, 4.5f, 3, kPieceLength); },
       {{2, 0, 0}, 12, 0},
       [](const LanePlanner::Scores& s) {
         EXPECT_EQ(At(s, 2).clear, 18.0f) << "carried over";
         EXPECT_LT(At(s, -3).clear, 8.0f);
       }},
      {"boxes running up and down the track",
       [](PieceBuilder& p) {
         p.Floor(0, kPieceLength);
         for (const float across : {-2.0f, 2.0f}) {
           MovingBoxTrap& trap = p.SlidingBox(6, across, across, 10, 1.5f);
           trap.axis = MovingBoxTrap::AXIS::Y;  // along the track, which runs down local -y
           // Local y from -11 to -1 is along 1 to 11.
           trap.posPointA = trap.randomAxisMin = -11;
           trap.posPointB = trap.randomAxisMax = -1;
           if (across > 0) {  // that one near the ball, running away from it
             trap.move2A = true;
             trap.randomAxisMin = -3;
             trap.randomAxisMax = -2;
           }
         }
       },
       {{0, 0, 0}, 12, 0},
       [](const LanePlanner::Scores& s) { EXPECT_EQ(At(s, -4).clear, 18.0f); }},
      {"the look reaching past the last piece", [](PieceBuilder& p) { p.Floor(0, kPieceLength); },
       {{0, 4, 0}, 20, 0},
       [](const LanePlanner::Scores& s) { EXPECT_EQ(At(s, 0).clear, 30.0f) << "nothing placed is no hole"; }},
      // From along -2 to 3, five units: too long a jump from its start, not from along 0.
      {"a hole from behind along 0", [](PieceBuilder& p) { p.Floor(0, 4); p.FallZone(-4.5f, 4.5f, 4, 9); p.Floor(9, kPieceLength); },
       {{0, -3, 0}, 12, 0},
       [](const LanePlanner::Scores& s) { EXPECT_EQ(At(s, 0).clear, 18.0f) << "the gap counts from along 0"; },
       -6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PieceBuilder p(scene(), c.name, kPieceLength);
    c.build(p);
    Place(p.Finish(), c.placedAt);
    // A first look, so the second sees how fast what moves is moving.
    Frames(1);
    Look(c.ball);
    // Time for the boxes to move on, so that the look inside Check finds them displaced.
    Frames(2);
    c.expect(Check(c.ball));
    Clear();
  }
}

TEST_F(LaneScoresTest, EveryPieceScoresAsTheRulesRead) {
  const content::track::TrackPieces pieces = content::track::PieceTemplates(scene());
  for (const auto* group : {&pieces.easy, &pieces.medium, &pieces.hard})
    for (const WeightedObject& w : *group) {
      SCOPED_TRACE(w.gameObject->name());
      Place(*w.gameObject, 0);
      // A second copy straight after the first puts a seam between pieces on the track.
      Place(*w.gameObject, kPieceLength);
      // Speed 2 is under the reference's floor of 3, so the slow case is covered too. No frame
      // runs between these checks, so they all see the boxes in one position.
      for (const float x : {-3.7f, -0.2f, 0.0f, 2.6f})
        for (const float speed : {2.0f, 11.0f, 25.0f}) Check({{x, 1.3f, 0}, speed, 0}, x);
      // Its moving boxes a moment later, with their speed.
      Frames(3);
      Check({{0.4f, 3.1f, 0}, 14, 0}, 0.5f);
      Clear();
    }
}

TEST_F(LaneScoresTest, RandomTracksScoreAsTheRulesRead) {
  // The fixed seed repeats the same tracks on each run. All draws share this one source, so adding
  // or removing one changes everything after it.
  std::mt19937 random(20261225);
  const auto uniform = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  for (int track = 0; track < 60; ++track) {
    SCOPED_TRACE("track " + std::to_string(track));
    for (int piece = 0; piece < 3; ++piece) {
      PieceBuilder p(scene(), "Random", kPieceLength);
      for (int part = 0; part < 10; ++part) {
        // With a length of up to 6 a part can run over the end of its piece into the next, and
        // parts may overlap. No full floor is laid, so ground over void and stretches with nothing
        // placed both come up.
        const float across = uniform(-4.5f, 4.5f), along = uniform(0, kPieceLength - 1);
        const float width = uniform(0.3f, 5), length = uniform(0.3f, 6);
        switch (random() % 6) {
          case 0: p.Surface(across - width / 2, across + width / 2, along, along + length); break;
          case 1: p.FallZone(across - width / 2, across + width / 2, along, along + length); break;
          case 2: p.Obstacle(across, along, width); break;
          case 3: p.Gem(across, along); break;
          case 4: p.LaunchPad(across, along, width); break;
          default: p.SlidingBox(along, -3, 3, uniform(1, 6), width); break;
        }
      }
      Place(p.Finish(), kPieceLength * static_cast<float>(piece));
    }
    Frames(1);
    // The first look for the boxes' speed, taken at 30, the top of the speeds drawn below.
    Look({{0, 0, 0}, 30, 0});
    Frames(2);
    for (int ball = 0; ball < 4; ++ball) {
      Check({{uniform(-4.5f, 4.5f), uniform(-1, 8), 0}, uniform(0, 30), 0}, bot::LaneX(static_cast<int>(random() % 17)));
      // Moves the boxes between balls, so each check sees them somewhere else.
      Frames(1);
    }
    Clear();
  }
}

}  // namespace
}  // namespace velmo::test

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "PhysicsFixture.h"

namespace velmo::platform::testing {
namespace {

using Events = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, FallingBallEntersAndLeavesOnceAndBothSidesHearIt) {
  Object& zone = Trigger("Zone", {0, 5, 0}, {4, 1, 4});
  Object& ball = Ball("Ball", {0, 7, 0});
  Frames(40);
  EXPECT_EQ(Log(ball).events, Events{"enter:Zone"});
  EXPECT_EQ(Log(zone).events, Events{"enter:Ball"});
  Frames(60);
  EXPECT_EQ(Log(ball).events, (Events{"enter:Zone", "exit:Zone"}));
  EXPECT_EQ(Log(zone).events, (Events{"enter:Ball", "exit:Ball"}));
}

TEST_F(TriggerTest, RotatedTriggerCountsOnlyWhereItsShapeIs) {
  // A long thin bar turned 45 degrees, running along (1, 0, -1): its bounding box
  // covers (2.8, 0, 2.8) and (-2.8, 0, -2.8), the bar itself does not.
  Object& bar = Trigger("Bar", {0, 0, 0}, {10, 1, 0.5f}, Quat::Euler(0, 45, 0));
  Object& probe = Ball("Probe", {2.8f, 0, 2.8f}, 0.2f);
  Body(probe).isKinematic(true);
  Frames(5);
  EXPECT_TRUE(Log(bar).events.empty()) << "a bounding-box overlap is not an enter";
  probe.transform().position({1, 0, -1});  // on the bar's axis
  Frames(2);
  EXPECT_EQ(Log(bar).events, Events{"enter:Probe"});
  probe.transform().position({-2.8f, 0, -2.8f});  // off the bar again, still inside its box
  Frames(2);
  EXPECT_EQ(Log(bar).events, (Events{"enter:Probe", "exit:Probe"}));
}

TEST_F(TriggerTest, TriggerOverStaticSceneryStaysQuiet) {
  Object& zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4});
  Object& wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
  Object& other = Trigger("Other", {0.5f, 0, 0}, {2, 2, 2});
  Frames(3);
  EXPECT_TRUE(Log(zone).events.empty());
  EXPECT_TRUE(Log(wall).events.empty());
  EXPECT_TRUE(Log(other).events.empty()) << "two triggers with no body between them do not meet";
}

TEST_F(TriggerTest, ChildTriggerOfABodyMeetsAStaticTriggerButNotItsOwnBody) {
  Object& ball = Ball("Ball", {0, 0, 0});
  Body(ball).useGravity(false);
  Object& magnet = scene().CreateObject("Magnet", &ball);
  magnet.AddComponent<ContactLog>();
  auto& reach = magnet.AddComponent<SphereCollider>();
  reach.radius(3);
  reach.isTrigger(true);
  Object& gem = Trigger("Gem", {2, 0, 0}, {0.5f, 0.5f, 0.5f});
  Frames(2);
  EXPECT_EQ(Log(magnet).events, Events{"enter:Gem"});
  EXPECT_EQ(Log(gem).events, Events{"enter:Magnet"});
  EXPECT_TRUE(Log(ball).events.empty()) << "the body's own trigger is not a contact of the body";
}

// What a log's enters and exits say is touched, read as they come; an enter
// of what is touched already, or an exit of what is not, fails.
struct Touching {
  std::set<std::string> names;
  size_t seen = 0;

  void Follow(const Events& events, float x) {
    for (; seen < events.size(); ++seen) {
      const std::string& event = events[seen];
      const std::string other = event.substr(event.find(':') + 1);
      if (event.starts_with("enter:"))
        EXPECT_TRUE(names.insert(other).second) << "a second enter of " << other << " at x = " << x;
      else
        EXPECT_EQ(names.erase(other), 1u) << "an exit of " << other << " it had not entered, at x = " << x;
    }
  }
};

// A trigger that game code moves, one point of its path a frame, past a fixed
// box at x = 0 and a gem at x = 5.04 (both on its line): at every frame it is
// in touch with exactly the shapes its own box overlaps, however it moves.
struct MovedTriggerCase {
  const char* name;
  bool hangsUnderBody;  // carried by a kinematic body above it, else a kinematic body of its own
  std::vector<float> path;
};

void PrintTo(const MovedTriggerCase& c, std::ostream* os) { *os << c.name; }

std::vector<float> Steps(float from, float to, float step) {
  std::vector<float> xs;
  for (float x = from; step > 0 ? x <= to : x >= to; x += step) xs.push_back(x);
  return xs;
}

std::vector<float> Joined(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MovedTriggerTest : public PhysicsFixture, public ::testing::WithParamInterface<MovedTriggerCase> {};

TEST_P(MovedTriggerTest, TouchesExactlyWhatItsShapeOverlapsAtEveryFrame) {
  constexpr float kGemX = 5.04f;
  Box("Wall", {0, 0, 0}, {1, 1, 1});
  Object& gem = scene().CreateObject("Gem");
  gem.transform().position({kGemX, 0, 0});
  auto& gemShape = gem.AddComponent<SphereCollider>();
  gemShape.radius(0.45f);
  gemShape.isTrigger(true);

  const MovedTriggerCase& c = GetParam();
  Object& mover = Trigger("Mover", {c.path.front(), 0, 0}, {1, 1, 1});
  Object* moved = &mover;
  if (c.hangsUnderBody) {
    Object& carrier = scene().CreateObject("Carrier");
    carrier.transform().position({c.path.front(), 3, 0});
    carrier.AddComponent<SphereCollider>().radius(0.1f);
    carrier.AddComponent<Rigidbody>().isKinematic(true);
    mover.SetParent(&carrier, false);
    mover.transform().localPosition({0, -3, 0});
    moved = &carrier;
  } else {
    mover.AddComponent<Rigidbody>().isKinematic(true);
  }

  Touching touching;
  for (size_t frame = 0; frame < c.path.size(); ++frame) {
    const float x = c.path[frame];
    const bool onWall = std::fabs(x) < 1, onGem = std::fabs(x - kGemX) < 0.95f;
    ASSERT_GT(std::min({std::fabs(std::fabs(x) - 1), std::fabs(std::fabs(x - kGemX) - 0.95f)}), 0.002f)
        << "x = " << x << " is too close to a shape's edge to tell";
    moved->transform().position({x, c.hangsUnderBody ? 3.0f : 0.0f, 0});
    Frames(1);
    touching.Follow(Log(mover).events, x);
    std::set<std::string> expected;
    if (onWall) expected.insert("Wall");
    if (onGem) expected.insert("Gem");
    ASSERT_EQ(touching.names, expected) << "at frame " << frame << ", x = " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MovedTriggerTest,
    ::testing::Values(
        MovedTriggerCase{"CreepsForward", false, Steps(-5.03f, 10, 0.1f)},
        MovedTriggerCase{"CreepsBack", false, Steps(10.03f, -5, -0.1f)},
        MovedTriggerCase{"CrawlsBackOntoTheWall", false, Steps(1.5975f, 0.5f, -0.005f)},
        MovedTriggerCase{"StridesForward", false, Steps(-5.03f, 10, 0.45f)},
        MovedTriggerCase{"CreepsUnderItsBody", true, Steps(-5.03f, 10, 0.1f)},
        // Far in one frame: from the wall onto the gem and back, off to nowhere and in again.
        MovedTriggerCase{"Jumps", false, {-5, 0, 5, 0.5f, 40, 5, -40, 0, 0.03f, -0.07f, 20}},
        MovedTriggerCase{"CreepsThenJumps", true, Joined(Steps(-1.53f, 0.5f, 0.1f), {30, 4.5f, 0, -30})}),
    [](const ::testing::TestParamInfo<MovedTriggerCase>& info) { return std::string(info.param.name); });

// A free ball sent along x by its speed alone, past gems at known places, and
// sent back: a step files the body with room ahead of its move, which lies
// the wrong way once it turns, and which it gets none of on a move too long to
// call steady. At every frame it is in touch with exactly the gems its shape
// overlaps.
struct SentBallCase {
  const char* name;
  std::vector<std::pair<float, int>> legs;  // speed along x and how many frames
};

void PrintTo(const SentBallCase& c, std::ostream* os) { *os << c.name; }

class SentBallTest : public PhysicsFixture, public ::testing::WithParamInterface<SentBallCase> {};

TEST_P(SentBallTest, TouchesExactlyTheGemsItsShapeOverlapsAtEveryFrame) {
  constexpr float kGemXs[] = {2.5f, 3.6f, 9, 20};
  constexpr float kReach = 0.5f + 0.45f;  // the ball's radius and a gem's
  for (size_t i = 0; i < std::size(kGemXs); ++i) {
    Object& gem = scene().CreateObject("Gem" + std::to_string(i));
    gem.transform().position({kGemXs[i], 0, 0});
    auto& shape = gem.AddComponent<SphereCollider>();
    shape.radius(0.45f);
    shape.isTrigger(true);
  }
  Object& ball = Ball("Ball", {0, 0, 0});
  Body(ball).useGravity(false);

  Touching touching;
  int checked = 0;
  for (const auto& [speed, frames] : GetParam().legs) {
    Body(ball).velocity({speed, 0, 0});
    for (int frame = 0; frame < frames; ++frame) {
      // A step finds contacts where the ball is before it moves.
      const float x = ball.transform().position().x;
      Frames(1);
      touching.Follow(Log(ball).events, x);
      std::set<std::string> expected;
      bool nearAnEdge = false;
      for (size_t i = 0; i < std::size(kGemXs); ++i) {
        const float apart = std::fabs(x - kGemXs[i]);
        nearAnEdge = nearAnEdge || std::fabs(apart - kReach) < 0.002f;
        if (apart < kReach) expected.insert("Gem" + std::to_string(i));
      }
      if (nearAnEdge) continue;  // too close to a shape's edge to tell
      ++checked;
      ASSERT_EQ(touching.names, expected) << GetParam().name << ": at x = " << x;
    }
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SentBallTest,
    ::testing::Values(SentBallCase{"Creeps", {{1.5f, 150}, {-1.5f, 150}}},
                      SentBallCase{"RollsOutAndBack", {{12, 120}, {-12, 60}, {12, 40}}},
                      SentBallCase{"TurnsOnTheSpot", {{12, 14}, {-0.5f, 30}, {12, 30}}},
                      // 1.25 units a step: past the longest steady stride
                      SentBallCase{"Dashes", {{75, 20}, {-75, 20}}}),
    [](const ::testing::TestParamInfo<SentBallCase>& info) { return std::string(info.param.name); });

// A long bar the game moves and turns about y beside a wall at x = 0 (its
// faces at x +- 0.5): lying along z it stays clear of the wall, lying along x
// it reaches over it. It moves away from the wall, so the room it is filed
// with lies away from the wall too, and it turns in place as well as on the
// move: bounds or a pose kept from an earlier turn would show.
TEST_F(TriggerTest, MovedBarTouchesTheWallOnlyWhileTurnedToReachIt) {
  Box("Wall", {0, 0, 0}, {1, 1, 1});
  Object& bar = Trigger("Bar", {2.5f, 0, 0}, {5, 0.2f, 0.2f}, Quat::Euler(0, 90, 0));
  bar.AddComponent<Rigidbody>().isKinematic(true);
  struct Frame {
    float x, yaw;
    bool touches;
  };
  const Frame frames[] = {
      {2.5f, 90, false}, {2.55f, 90, false}, {2.55f, 0, true},  {2.6f, 0, true},  {2.6f, 90, false},
      {2.65f, 90, false}, {2.65f, 180, true}, {2.7f, -90, false}, {2.7f, 0, true}, {2.75f, 0, true},
  };
  bool touching = false;
  for (const Frame& f : frames) {
    bar.transform().SetPositionAndRotation({f.x, 0, 0}, Quat::Euler(0, f.yaw, 0));
    Frames(1);
    for (const std::string& event : Log(bar).events) touching = event == "enter:Wall";
    Log(bar).events.clear();
    EXPECT_EQ(touching, f.touches) << "at x = " << f.x << ", turned " << f.yaw;
  }
}

class Throwing : public ComponentOf<Throwing> {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(TriggerTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
  Object& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  zone.AddComponent<Throwing>();
  Object& ball = Ball("Ball", {0, 0, 0});
  Body(ball).useGravity(false);
  const size_t errorsBefore = engine.log().errorCount();
  Frames(2);
  EXPECT_EQ(engine.log().errorCount(), errorsBefore + 1);
  EXPECT_EQ(Log(zone).events, Events{"enter:Ball"});
  EXPECT_EQ(Log(ball).events, Events{"enter:Zone"});
}

}  // namespace
}  // namespace velmo::platform::testing

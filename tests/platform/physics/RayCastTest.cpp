/*
 * Checks the ray queries of PhysicsWorld against a row of boxes that SetUp lays along +z, so that
 * mask, length and trigger flag decide which box answers. RayCast reports the nearest hit, RayHits
 * just yes or no, and both must reflect changes to the scene at once, without a frame in between.
 * RayCastAsStepped is the opposite: it must keep answering from the last step until the next frame
 * runs. Several tests put their own objects far off in y, where rays along the row do not meet
 * them.
 */
#include <optional>
#include <string>

#include "PhysicsFixture.h"

namespace velmo::platform::testing {
namespace {

class RayCastTest : public PhysicsFixture {
 protected:
  // The boxes are 1 thick in z, so their near faces lie half a unit before their centres: 4.5,
  // 9.5, 14.5 and 19.5. A ray from the origin along +z passes through all four, which is why the
  // expected distances in these tests are those numbers.
  void SetUp() override {
    Trigger("Sensor", {0, 0, 5}, {2, 2, 1});
    Box("Layer3", {0, 0, 10}, {2, 2, 1}).layer(3);
    Box("Layer0", {0, 0, 15}, {2, 2, 1});
    Box("Ignored", {0, 0, 20}, {2, 2, 1}).layer(PhysicsWorld::kIgnoreRaycastLayer);
  }
};

struct RayCase {
  const char* label;
  float length;
  uint32_t mask;
  bool triggers;
  const char* expected;  // nullptr: no hit
  // Compared with the hit's distance and with the z of its point as well: the ray starts at the
  // origin and runs along +z, so the two are the same number.
  float distance;
};

TEST_F(RayCastTest, NearestHitHonoursMaskLengthAndTriggers) {
  const RayCase cases[] = {
      {"default layers skip the trigger", 100, PhysicsWorld::kDefaultRaycastLayers, false, "Layer3", 9.5f},
      {"triggers when asked", 100, PhysicsWorld::kDefaultRaycastLayers, true, "Sensor", 4.5f},
      {"mask picks layer 0 only", 100, 1u << 0, false, "Layer0", 14.5f},
      {"too short to reach", 9.4f, PhysicsWorld::kDefaultRaycastLayers, false, nullptr, 0},
      {"just long enough", 9.6f, PhysicsWorld::kDefaultRaycastLayers, false, "Layer3", 9.5f},
      {"default layers skip layer 2", 100, 1u << PhysicsWorld::kIgnoreRaycastLayer, false, "Ignored", 19.5f},
      {"empty mask", 100, 0, true, nullptr, 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.label);
    auto hit = world.RayCast({0, 0, 0}, {0, 0, 1}, c.length, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.expected);
    EXPECT_EQ(hit->collider, hit->object->GetComponent<Collider>());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    // The normal points back at the ray's origin, out of the near face.
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
  }
}

TEST_F(RayCastTest, DirectionIsNormalisedAndDegenerateRaysMiss) {
  // The length counts in world units whatever the length of the direction: scaled by 7, the ray
  // would reach 70 units or report about 1.36 instead of 9.5.
  auto hit = world.RayCast({0, 0, 0}, {0, 0, 7}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  // A direction without length cannot be normalised; it has to come back as a miss, not as a hit
  // with NaN in it. Zero and negative lengths are misses too.
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 0}, 10).has_value());
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 0).has_value());
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, -5).has_value());
}

TEST_F(RayCastTest, RayFromInsideABallDoesNotHitTheBall) {
  // The ball's underside is at 29.5 and the ground's top at 29.4, so the ball is still just above
  // the ground after one frame. The ray starts at the ball's centre and meets the ground about 0.6
  // further down, well within its length of 2.
  Ball("Ball", {0, 30, 0});
  Box("Ground", {0, 28.9f, 0}, {4, 1, 4});
  Frames(1);
  auto down = world.RayCast(scene().Find("Ball")->transform().position(), {0, -1, 0}, 2);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->object->name(), "Ground");
}

TEST_F(RayCastTest, SeesCollidersAddedMovedOrRelayeredSinceTheLastStep) {
  // No frame runs in this test, so the queries themselves have to pick up the new box, its move
  // and the changed layer. Late's face is at 1.5, in front of the whole row.
  Object& late = Box("Late", {0, 0, 2}, {2, 2, 1});
  auto hit = world.RayCast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Late");
  late.transform().position({0, 0, 30});
  hit = world.RayCast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Layer3");
  scene().Find("Layer3")->layer(5);
  // A length of 12 reaches Layer3's face at 9.5, so the mask alone decides: the old layer must
  // miss and the new one hit.
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 12, 1u << 3).has_value());
  EXPECT_TRUE(world.RayCast({0, 0, 0}, {0, 0, 1}, 12, 1u << 5).has_value());
}

TEST_F(RayCastTest, SeesCollidersMovedWithTheirParents) {
  Object& piece = scene().CreateObject("Piece");
  piece.transform().position({0, 0, 2});
  Object& floor = Box("Floor", {0, 0, 2}, {2, 2, 1});
  // Joining the parent has to leave Floor where it is in the world, with its face at z = 1.5. Were
  // its position now read as local to Piece, the face would be at 3.5, and the ray of length 3
  // further down would miss it.
  floor.SetParent(&piece);
  // Steps the world with the parent in place, so that the move below is a change made since that
  // step, and made to the parent alone.
  Frames(1);
  ASSERT_TRUE(world.RayCast({0, 0, 0}, {0, 0, 1}, 100).has_value());
  EXPECT_EQ(world.RayCast({0, 0, 0}, {0, 0, 1}, 100)->object->name(), "Floor");
  piece.transform().position({0, 40, 2});
  EXPECT_EQ(world.RayCast({0, 0, 0}, {0, 0, 1}, 100)->object->name(), "Layer3");
  EXPECT_TRUE(world.RayHits({0, 40, 0}, {0, 0, 1}, 3));

  // Put under a parent it did not have when it was added, it follows that one.
  Object& carrier = scene().CreateObject("Carrier");
  // Layer0 was added without a parent in SetUp. The rays below start at z = 12, behind Layer3, and
  // meet its face at 14.5. Ignored is within their reach as well, but the default mask skips its
  // layer.
  scene().Find("Layer0")->SetParent(&carrier);
  Frames(1);
  carrier.transform().position({0, -40, 0});
  EXPECT_FALSE(world.RayHits({0, 0, 12}, {0, 0, 1}, 10));
  EXPECT_TRUE(world.RayHits({0, -40, 12}, {0, 0, 1}, 10));
}

// Moved under another parent, a collider is where that parent puts it, however
// often either parent or the collider was moved before.
TEST_F(RayCastTest, SeesACollidersNewParentWhateverEitherMovedBefore) {
  // The 16 pairs include equal counts, where the parent itself is what tells the old state from
  // the new.
  for (int movesOfOld = 1; movesOfOld <= 4; ++movesOfOld)
    for (int movesOfNew = 1; movesOfNew <= 4; ++movesOfNew) {
      SCOPED_TRACE("old parent moved " + std::to_string(movesOfOld) + " times, new " + std::to_string(movesOfNew));
      Object& from = scene().CreateObject("From");
      Object& to = scene().CreateObject("To");
      // Repeats set the same position, so the count varies while the final place stays the same.
      for (int i = 0; i < movesOfOld; ++i) from.transform().localPosition({0, 100, 0});
      for (int i = 0; i < movesOfNew; ++i) to.transform().localPosition({0, 200, 0});
      Object& wall = Box("Wall", {0, 0, 0}, {2, 2, 1});
      // With false the wall keeps its local pose, here the origin, so it jumps to y = 100 with
      // this parent and to y = 200 with the next, without being moved itself.
      wall.SetParent(&from, false);
      Frames(1);
      ASSERT_TRUE(world.RayHits({0, 100, -5}, {0, 0, 1}, 10));
      wall.SetParent(&to, false);
      EXPECT_TRUE(world.RayHits({0, 200, -5}, {0, 0, 1}, 10));
      EXPECT_FALSE(world.RayHits({0, 100, -5}, {0, 0, 1}, 10));
      // The next pair uses the same two heights, so a wall left over from this one would spoil its
      // checks.
      scene().Destroy(from);
      scene().Destroy(to);
      Frames(1);
    }
}

// RayHits settles clear cases itself and leaves the rest to Bullet: on every
// ray, near surfaces and edges as well, it must say what RayCast says.
TEST_F(RayCastTest, RayHitsAnswersAsRayCastDoes) {
  Box("Tilted", {10, 0, 0}, {4, 1, 6}, Quat::Euler({-45, 30, 0}));
  Ball("Round", {-10, 0, 0}, 1.5f);
  // No collision margin: its bounds are its faces, with nothing to spare.
  Box("Sharp", {0, 30, 0}, {2, 2, 2}).GetComponent<Collider>()->smoothSeams(true);
  // The ball has gravity and has begun to fall after this frame. That does no harm, since both
  // queries see it in the same place.
  Frames(1);
  // Holds no expected answer: RayCast supplies it, so a label describes the geometry and does not
  // promise a hit or a miss.
  struct Ray {
    const char* label;
    Vec3 origin, direction;
    float length;
  };
  const Ray rays[] = {
      {"straight into a box", {0, 0, 0}, {0, 0, 1}, 100},
      {"ends 0.1 before a face", {0, 0, 0}, {0, 0, 1}, 9.4f},
      {"ends 0.005 before a face", {0, 0, 0}, {0, 0, 1}, 9.495f},
      {"ends 0.005 past a face", {0, 0, 0}, {0, 0, 1}, 9.505f},
      {"0.2 beside an edge", {1.2f, 0, 0}, {0, 0, 1}, 100},
      {"0.005 beside an edge", {1.005f, 0, 0}, {0, 0, 1}, 100},
      {"along an edge", {1, 1, 0}, {0, 0, 1}, 100},
      {"starts inside a box", {0, 0, 10}, {0, 0, 1}, 3},
      {"starts on a face", {0, 0, 9.5f}, {0, 0, -1}, 3},
      {"down onto the tilted box", {10, 5, 0}, {0, -1, 0}, 10},
      {"short of the tilted box", {10, 8, 0}, {0, -1, 0}, 2},
      {"through the tilted box's corner", {12.5f, 5, 3.5f}, {0, -1, 0}, 10},
      {"into the ball", {-10, 5, 0}, {0, -1, 0}, 10},
      {"out of the ball", {-10, 0, 0}, {0, -1, 0}, 10},
      {"grazes the ball", {-8.49f, 5, 0}, {0, -1, 0}, 10},
      {"misses the ball", {-8.3f, 5, 0}, {0, -1, 0}, 10},
      {"ends at the ball", {-10, 3.5f, 0}, {0, -1, 0}, 2.002f},
      {"ends 0.005 above a sharp box", {0, 34, 0}, {0, -1, 0}, 2.995f},
      {"ends 0.005 into a sharp box", {0, 34, 0}, {0, -1, 0}, 3.005f},
      {"0.005 beside a sharp edge", {1.005f, 34, 0}, {0, -1, 0}, 10},
      {"along a sharp edge", {1, 34, 1}, {0, -1, 0}, 10},
  };
  for (const Ray& r : rays) {
    // The flag can turn the answer round: the ray of length 9.4 stops short of Layer3 but passes
    // through Sensor at 4.5, so it hits just when triggers count.
    for (bool triggers : {false, true}) {
      SCOPED_TRACE(std::string(r.label) + (triggers ? ", triggers" : ""));
      const bool cast = world.RayCast(r.origin, r.direction, r.length, PhysicsWorld::kDefaultRaycastLayers, triggers).has_value();
      EXPECT_EQ(world.RayHits(r.origin, r.direction, r.length, PhysicsWorld::kDefaultRaycastLayers, triggers), cast);
    }
  }
}

// RayHits tries what it hit last time before anything else; whatever has
// changed about that since must not answer for it.
TEST_F(RayCastTest, RayHitsIsNotFooledByWhatItHitLastTime) {
  // Reaches from y = 60 down to 57. With its centre at 58 the step has its top at 58.5, inside
  // that reach; at 50 the top is at 50.5, far below it.
  auto hitsBelow = [&](uint32_t mask = PhysicsWorld::kDefaultRaycastLayers, bool triggers = false) {
    return world.RayHits({0, 60, 0}, {0, -1, 0}, 3, mask, triggers);
  };
  Object& step = Box("Step", {0, 58, 0}, {2, 1, 2});
  ASSERT_TRUE(hitsBelow());
  EXPECT_FALSE(hitsBelow(1u << 5)) << "on a layer the ray does not look at";
  step.transform().position({0, 50, 0});
  EXPECT_FALSE(hitsBelow()) << "moved out of reach";
  step.transform().position({0, 58, 0});
  // Makes the step the last thing hit again before it turns into a trigger; without this hit the
  // next check would not test a remembered collider.
  ASSERT_TRUE(hitsBelow());
  step.GetComponent<Collider>()->isTrigger(true);
  EXPECT_FALSE(hitsBelow()) << "a trigger now, and triggers not asked for";
  EXPECT_TRUE(hitsBelow(PhysicsWorld::kDefaultRaycastLayers, true));
  scene().Destroy(step);
  Frames(1);
  Box("Elsewhere", {0, -60, 0}, {2, 1, 2});  // may be given the removed collider's record
  EXPECT_FALSE(hitsBelow());
  // Shows that the new box is really in the world, so the miss above is not for want of a
  // collider.
  EXPECT_TRUE(world.RayHits({0, -58, 0}, {0, -1, 0}, 3));
}

// What drawing asks: the world as the last step left it, and nothing applied
// by asking, so a frame drawn or not steps the same.
TEST_F(RayCastTest, AsSteppedSeesTheLastStepAndAppliesNothing) {
  Frames(1);
  Box("Late", {0, 0, 2}, {2, 2, 1});
  // Asked twice because a first query that applied the pending box would still answer Layer3 if it
  // did so too late, and the second would then say Late.
  for (int ask = 0; ask < 2; ++ask) {
    auto hit = world.RayCastAsStepped({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Layer3") << "the box added since the step is not there yet";
  }
  Frames(1);
  auto hit = world.RayCastAsStepped({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Late");
  EXPECT_FALSE(world.RayCastAsStepped({0, 0, 0}, {0, 0, 0}, 100).has_value());
}

}  // namespace
}  // namespace velmo::platform::testing

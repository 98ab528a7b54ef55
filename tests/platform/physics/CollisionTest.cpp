/*
 * Drops balls onto boxes and meshes and checks which contacts are reported and what each side is
 * told. The contact log on each object records "hit:" and "part:" with the other object's name, so
 * comparing whole lists also catches repeated or extra callbacks. The remaining tests cover the
 * layer matrix and the validation of mesh arrays.
 */
#include <stdexcept>

#include "PhysicsFixture.h"

namespace velmo::platform::testing {
namespace {

using Events = std::vector<std::string>;

class CollisionTest : public PhysicsFixture {};

TEST_F(CollisionTest, LandingIsOneEnterWithTheContactSeenFromEachSide) {
  Object& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Object& ball = Ball("Ball", {0, 2, 0});
  // The ball falls 1.5 before touching, which takes about 33 frames. The rest of the 90 are spent
  // lying still, where a repeated hit would show.
  Frames(90);
  ASSERT_EQ(Log(ball).events, Events{"hit:Ground"}) << "a resting ball stays in contact";
  ASSERT_EQ(Log(ground).events, Events{"hit:Ball"});

  const Collision& seenByBall = Log(ball).lastCollision;
  EXPECT_EQ(seenByBall.collider, ground.GetComponent<Collider>());
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  // The velocity is the receiver's own minus the other's. The ball lands at about 5.4 m/s, so it
  // sees a negative y and the ground sees the same speed as positive.
  EXPECT_LT(seenByBall.relativeVelocity.y, -4.0f) << "the ball was falling onto still ground";
  ASSERT_GE(seenByBall.contactCount, 1);
  // The normal points towards the object being told: up for the ball, down for the ground.
  EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1, 1e-3f);
  EXPECT_NEAR(seenByBall.contacts[0].point.y, 0, 0.05f);

  const Collision& seenByGround = Log(ground).lastCollision;
  EXPECT_EQ(seenByGround.rigidbody, &Body(ball));
  EXPECT_GT(seenByGround.relativeVelocity.y, 4.0f);
  ASSERT_GE(seenByGround.contactCount, 1);
  EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1, 1e-3f);

  Body(ball).velocity({0, 8, 0});
  Frames(10);
  EXPECT_EQ(Log(ball).events, (Events{"hit:Ground", "part:Ground"}));
  EXPECT_EQ(Log(ground).events, (Events{"hit:Ball", "part:Ball"}));
}

TEST_F(CollisionTest, IgnoredLayerPairsPassThrough) {
  world.IgnoreLayerCollision(8, 0);
  // Set as (8, 0) and read as (0, 8): a pair has no order.
  EXPECT_TRUE(world.GetIgnoreLayerCollision(0, 8));
  EXPECT_TRUE(world.LayersCollide(8, 8));
  Box("Plane", {0, -0.5f, 0}, {10, 1, 10}).layer(8);
  Box("Floor", {0, -5.5f, 0}, {10, 1, 10});
  Object& ball = Ball("Ball", {0, 1, 0});
  Frames(120);
  EXPECT_EQ(Log(ball).events, Events{"hit:Floor"});
  // The floor's top is at -5 and the ball's radius is 0.5.
  EXPECT_NEAR(ball.transform().position().y, -4.5f, 0.05f);
}

TEST_F(CollisionTest, LayerOutsideTheMatrixIsRefused) {
  EXPECT_THROW(world.IgnoreLayerCollision(32, 0), std::out_of_range);
  EXPECT_THROW(world.LayersCollide(0, -1), std::out_of_range);
  const size_t errors = engine.log().errorCount();
  Box("Odd", {}, {1, 1, 1}).layer(40);
  Frames(1);
  EXPECT_EQ(engine.log().errorCount(), errors + 1) << "an object on layer 40 is reported and kept on layer 0";
  // The mask admits layer 0 alone, so a hit proves where the object ended up.
  EXPECT_TRUE(world.RayCast({0, 0, -5}, {0, 0, 1}, 10, 1u << 0).has_value());
}

TEST_F(CollisionTest, MeshTrianglesHoldABallAndBadArraysAreNamed) {
  Object& floor = scene().CreateObject("Floor");
  floor.AddComponent<ContactLog>();
  auto& mesh = floor.AddComponent<MeshCollider>();
  // Two triangles share the diagonal from corner 0 to corner 2, both wound to face up. The ball
  // comes down right on that diagonal and must still report a single hit.
  mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 3, 2, 0, 2, 1});
  Object& ball = Ball("Ball", {1, 2, 1});
  Frames(90);
  EXPECT_EQ(Log(ball).events, Events{"hit:Floor"});
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

  struct BadMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    const char* says;
  };
  const BadMesh bad[] = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}, "at least one triangle"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, "not a multiple of 3"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, "index 3 at position 2 is outside the 3 vertices"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}, "index -1"},
  };
  for (const BadMesh& b : bad) {
    try {
      mesh.SetMesh(b.vertices, b.indices);
      ADD_FAILURE() << "accepted: " << b.says;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(mesh.mesh()->indices.size(), 6u) << "a refused mesh leaves the old one";
}

}  // namespace
}  // namespace velmo::platform::testing

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace velmo::platform::testing {
namespace {

// Two separate track pieces laid end to end along +z, flush at z = 10, and a ball
// rolling across the seam at 8 units a second.
class SeamTest : public PhysicsFixture {
 protected:
  enum class Piece { Box, Mesh };

  Object& LayPiece(const std::string& name, float zFrom, Piece kind, Quat tilt, bool smooth) {
    Object& o = scene().CreateObject(name);
    o.transform().rotation(tilt);
    o.transform().position(tilt * Vec3{0, 0, zFrom});
    Collider* c = nullptr;
    if (kind == Piece::Box) {
      auto& box = o.AddComponent<BoxCollider>();
      box.size({4, 1, 10});
      box.center({0, -0.5f, 5});
      c = &box;
    } else {
      auto& mesh = o.AddComponent<MeshCollider>();
      // A strip of quads across the piece, so the mesh has inner edges of its own too.
      std::vector<Vec3> v;
      std::vector<int> idx;
      for (int i = 0; i <= 5; ++i) {
        v.push_back({-2, 0, 2.0f * static_cast<float>(i)});
        v.push_back({2, 0, 2.0f * static_cast<float>(i)});
      }
      for (int i = 0; i < 5; ++i) {
        int a = 2 * i;
        idx.insert(idx.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
      }
      mesh.SetMesh(v, idx);
      c = &mesh;
    }
    c->smoothSeams(smooth);
    return o;
  }

  struct Crossing {
    float maxNormalSpeed = 0;  // across the surface, units per second
    float maxLift = 0;         // ball surface above the track, beyond its settled depth
  };

  Crossing Roll(Piece kind, float slopeDegrees, bool smooth) {
    const Quat tilt = Quat::Euler(slopeDegrees, 0, 0);
    const Vec3 up = tilt * Vec3::Up(), forward = tilt * Vec3::Forward();
    LayPiece("A", 0, kind, tilt, smooth);
    LayPiece("B", 10, kind, tilt, smooth);
    Object& ball = Ball("Ball", tilt * Vec3{0, 0.5f, 4});
    Rigidbody& rb = Body(ball);
    rb.angularDrag(0);
    rb.velocity(forward * 8);
    rb.angularVelocity(tilt * Vec3{16, 0, 0});
    auto height = [&] { return Dot(ball.transform().position(), up) - 0.5f; };
    auto along = [&] { return Dot(ball.transform().position(), forward); };
    while (along() < 7) Frames(1);
    const float settled = height();
    Crossing result;
    while (along() < 13) {
      Frames(1);
      result.maxNormalSpeed = std::max(result.maxNormalSpeed, std::fabs(Dot(rb.velocity(), up)));
      result.maxLift = std::max(result.maxLift, height() - settled);
    }
    return result;
  }

  void Clear() {
    for (const char* name : {"A", "B", "Ball"})
      if (Object* o = scene().Find(name)) scene().Destroy(*o);
    Frames(1);
  }
};

// Bounds: on one unbroken piece Bullet's resting contact shows |normal speed|
// around 1e-4 and no lift; a bump at a seam gives 0.25 to 1 unit/s and 5 to 40 mm
// at this speed. 0.05 unit/s is under a third of one step of gravity (g * dt =
// 0.16), so even a single step without support fails it; 2 mm is far below any
// visible hop.
constexpr float kMaxNormalSpeed = 0.05f;
constexpr float kMaxLift = 0.002f;

TEST_F(SeamTest, BallCrossesFlushPiecesWithoutABump) {
  struct Case {
    const char* label;
    Piece kind;
    float slope;
  };
  const Case cases[] = {
      {"boxes, flat", Piece::Box, 0},
      {"boxes, downhill", Piece::Box, 8},
      {"boxes, uphill", Piece::Box, -6},
      {"meshes, flat", Piece::Mesh, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Crossing crossing = Roll(c.kind, c.slope, true);
    EXPECT_LT(crossing.maxNormalSpeed, kMaxNormalSpeed);
    EXPECT_LT(crossing.maxLift, kMaxLift);
    Clear();
  }
}

TEST_F(SeamTest, WithoutSmoothingTheSameSeamKicks) {
  const Crossing crossing = Roll(Piece::Box, 0, false);
  EXPECT_GT(crossing.maxNormalSpeed, 4 * kMaxNormalSpeed) << "the fixture no longer shows the seam it guards";
}

TEST_F(SeamTest, RealDropOffKeepsItsEdge) {
  // The last piece's far edge has nothing beyond it: the ball must go over it
  // exactly as it would without smoothing, with no invisible ledge.
  float heightAfterEdge[2];
  for (bool smooth : {false, true}) {
    LayPiece("A", 0, Piece::Box, {}, smooth);
    Object& ball = Ball("Ball", {0, 0.5f, 6});
    Body(ball).velocity({0, 0, 8});
    Body(ball).angularVelocity({16, 0, 0});
    while (ball.transform().position().z < 10) Frames(1);
    Frames(15);
    heightAfterEdge[smooth] = ball.transform().position().y;
    Clear();
  }
  EXPECT_LT(heightAfterEdge[1], 0.3f) << "the ball has left the track's height";
  EXPECT_NEAR(heightAfterEdge[1], heightAfterEdge[0], 0.01f);
}

}  // namespace
}  // namespace velmo::platform::testing

#include <gtest/gtest.h>

#include "platform/math/Quat.h"

namespace velmo::platform {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerCase {
  Vec3 euler;
  Vec3 in;
  Vec3 out;
};

TEST(QuatTest, EulerTurnsZThenXThenYAboutFixedAxes) {
  for (const EulerCase& c : {
           EulerCase{{90, 0, 0}, Vec3::Forward(), {0, -1, 0}},
           EulerCase{{0, 90, 0}, Vec3::Forward(), {1, 0, 0}},
           EulerCase{{0, 0, 90}, Vec3::Right(), {0, 1, 0}},
           // z first: x goes to y, then x = 90 turns y into z.
           EulerCase{{90, 0, 90}, Vec3::Right(), {0, 0, 1}},
           // x before y: forward goes down, and y = 90 leaves straight down alone.
           EulerCase{{90, 90, 0}, Vec3::Forward(), {0, -1, 0}},
           // y last: after x = 90 turns up into forward, y = 90 turns it to the right.
           EulerCase{{90, 90, 0}, Vec3::Up(), {1, 0, 0}},
       })
    ExpectNear(Quat::Euler(c.euler) * c.in, c.out);
}

TEST(QuatTest, EulerAnglesRoundTripAndStayInRange) {
  const float angles[] = {0, 15, 89, 120, 180, 270, 359, -30};
  for (float x : {0.0f, 10.0f, 45.0f, 80.0f, 280.0f, 330.0f})
    for (float y : angles)
      for (float z : angles) {
        Quat q = Quat::Euler(x, y, z);
        Vec3 e = q.EulerAngles();
        for (float a : {e.x, e.y, e.z}) {
          EXPECT_GE(a, 0.0f);
          EXPECT_LT(a, 360.0f);
        }
        // Same rotation, and the same angles when they were already canonical.
        EXPECT_LT(Angle(Quat::Euler(e), q), 1e-2f) << x << " " << y << " " << z;
        if (y >= 0 && z >= 0 && (x < 90 || x > 270)) ExpectNear(e, {x, y, z}, 2e-3f);
      }
}

TEST(QuatTest, EulerAnglesStraightUpOrDownFoldZIntoY) {
  for (float x : {90.0f, 270.0f}) {
    Quat q = Quat::Euler(x, 30, 40);
    Vec3 e = q.EulerAngles();
    EXPECT_NEAR(e.x, x, 1e-2f);
    EXPECT_EQ(e.z, 0.0f);
    EXPECT_LT(Angle(Quat::Euler(e), q), 0.1f);
  }
}

TEST(QuatTest, LookRotationPointsForwardAtTheTargetWithUpKeptUp) {
  for (Vec3 dir : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{1, 1, 1}, Vec3{0, -1, 0.001f}}) {
    Quat q = Quat::LookRotation(dir);
    ExpectNear(q * Vec3::Forward(), dir.Normalized(), 1e-4f);
    EXPECT_GE((q * Vec3::Up()).y, -1e-4f);
  }
  ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec3::Forward(), {0, 1, 0});
  EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
}

TEST(QuatTest, SlerpEndsAndMiddle) {
  Quat a = Quat::Identity(), b = Quat::AngleAxis(90, Vec3::Up());
  EXPECT_LT(Angle(Quat::Slerp(a, b, 0), a), 1e-3f);
  EXPECT_LT(Angle(Quat::Slerp(a, b, 1), b), 1e-3f);
  EXPECT_NEAR(Angle(Quat::Slerp(a, b, 0.5f), a), 45, 1e-2f);
  EXPECT_LT(Angle(Quat::Slerp(a, b, 7), b), 1e-3f);  // clamped
  EXPECT_LT(Angle(b, b), 1e-4f);
}

}  // namespace
}  // namespace velmo::platform

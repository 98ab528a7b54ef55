/*
 * Checks the small helpers that format numbers, move and turn transforms, and vary a value at
 * random. The text helpers need no engine and run as plain tests. The others use a fresh engine
 * per case, because transforms live in its scene, Delta draws from its random source and the
 * display texts read its store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CoreTestProcess.h"
#include "core/Display.h"
#include "core/Extentions.h"
#include "core/PlayerData.h"
#include "platform/random/Random.h"

namespace velmo::test {
namespace {

struct TextCase {
  int32_t value;
  const char* text;
};

// Values are cents: 123456 splits into 1234 and 56, with no thousands separator. The sign goes
// before the dollar sign. The int32 minimum has no positive counterpart in int32, so simply
// negating it would overflow.
TEST(ExtentionsText, ToCashString) {
  const TextCase cases[] = {
      {0, "$0.00"},     {5, "$0.05"},     {7, "$0.07"},           {99, "$0.99"},
      {100, "$1.00"},   {980, "$9.80"},   {123456, "$1234.56"},   {-7, "-$0.07"},
      {-980, "-$9.80"}, {std::numeric_limits<int32_t>::min(), "-$21474836.48"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Extentions::ToCashString(c.value), c.text) << c.value;
}

// -5 shows why the sign needs its own handling: -5 / 100 is 0 in integers, which would lose the
// minus.
TEST(ExtentionsText, ToFloatString) {
  const TextCase cases[] = {
      {0, "0.00"}, {5, "0.05"}, {980, "9.80"}, {99, "0.99"}, {12345, "123.45"}, {-5, "-0.05"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Extentions::ToFloatString(c.value), c.text) << c.value;
}

// Minutes are padded to two digits but never roll over into hours, so 6000 seconds reads 100:00.
TEST(ExtentionsText, ToTimeString) {
  const TextCase cases[] = {
      {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {125, "02:05"}, {5999, "99:59"}, {6000, "100:00"}, {-61, "-01:01"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Extentions::ToTimeString(c.value), c.text) << c.value;
}

class ExtentionsTest : public CoreTestProcess {
 protected:
  // A child under a moved, scaled parent, so world and local values differ.
  platform::Object& Child() {
    platform::Object& parent = engine().scene().CreateObject("parent");
    parent.transform().position({10, 20, 30});
    parent.transform().localScale({2, 2, 2});
    platform::Object& child = engine().scene().CreateObject("child", &parent);
    // World position is the parent's plus twice the local one: 10 + 2 * 1 = 12, and likewise 24
    // and 36.
    child.transform().localPosition({1, 2, 3});
    return child;
  }
};

void ExpectNear(platform::Vec3 a, platform::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(ExtentionsTest, WorldSettersChangeOneWorldComponent) {
  platform::Transform& t = Child().transform();
  const platform::Vec3 start = t.position();  // (12, 24, 36)
  Extentions::SetX(t, 5);
  ExpectNear(t.position(), {5, start.y, start.z});
  Extentions::SetY(t, -1);
  Extentions::SetZ(t, 0);
  ExpectNear(t.position(), {5, -1, 0});
  // The 99 is ignored: z stays at the 0 set above.
  Extentions::SetPosition2D(t, {7, 8, 99});
  ExpectNear(t.position(), {7, 8, 0});
}

// From (1, 2, 3), the setter replaces x with 4, while the moves add: 2 + 0.5 = 2.5 and 3 - 3 = 0.
TEST_F(ExtentionsTest, LocalSettersAndMovesChangeOneLocalComponent) {
  platform::Transform& t = Child().transform();
  Extentions::SetLocalX(t, 4);
  Extentions::MoveLocalY(t, 0.5f);
  Extentions::MoveLocalZ(t, -3);
  ExpectNear(t.localPosition(), {4, 2.5f, 0});
  Extentions::MoveLocalXYZ(t, 1, 1, 1);
  Extentions::SetLocalZ(t, 9);
  ExpectNear(t.localPosition(), {5, 3.5f, 9});
  Extentions::SetLocalScaleY(t, 3);
  ExpectNear(t.localScale(), {1, 3, 1});
}

// Only x and y count. From (1, 1), the target (0, 2) lies along (-1, 1), which normalized is
// 0.7071 each way. Forward must stay on +z, so the arrow never tips out of the plane.
TEST_F(ExtentionsTest, LookAt2DTurnsTheUpSideTowardTheTarget) {
  platform::Transform& t = engine().scene().CreateObject("arrow").transform();
  t.position({1, 1, 5});
  const struct {
    platform::Vec3 target;
    float angle;
    platform::Vec3 up;
  } cases[] = {
      {{3, 1, 0}, 0, {1, 0, 0}},
      {{1, -4, 9}, 0, {0, -1, 0}},
      {{0, 2, 5}, 0, {-0.70710678f, 0.70710678f, 0}},
      {{3, 1, 0}, 90, {0, 1, 0}},  // the extra angle turns it further, counter-clockwise
  };
  for (const auto& c : cases) {
    Extentions::LookAt2D(t, c.target, c.angle);
    ExpectNear(t.up(), c.up);
    ExpectNear(t.forward(), {0, 0, 1});
  }
}

TEST_F(ExtentionsTest, DeltaDrawsFromTheEngineWithinTheRange) {
  platform::Random replay(1);
  for (int i = 0; i < 200; ++i) {
    // Each Delta call must take exactly one draw, or all later values drift from the replay.
    const float expected = 10 + replay.Range(-2.0f, 2.0f);
    const float got = Extentions::Delta(10, 2);
    ASSERT_FLOAT_EQ(got, expected);
    ASSERT_GE(got, 8);
    ASSERT_LE(got, 12);
  }
  // The spread is a share of the base, 10% of 50 = 5, and a negative base must not turn the range
  // inside out.
  for (int i = 0; i < 200; ++i) {
    const float got = Extentions::DeltaPercent(-50, 0.1f);
    ASSERT_GE(got, -55);
    ASSERT_LE(got, -45);
  }
}

TEST_F(ExtentionsTest, DisplayTexts) {
  EXPECT_EQ(Display::Diamond(), "100");
  PlayerData::StoreDiamond(1234);
  // Storing replaces the starting 100 rather than adding to it, which would show 1334.
  EXPECT_EQ(Display::Diamond(), "1234");
  EXPECT_EQ(Display::RewardDiamond(), "FREE 200");
}

}  // namespace
}  // namespace velmo::test

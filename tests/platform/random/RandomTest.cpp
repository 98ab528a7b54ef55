/*
 * Checks the random generator's contract by drawing from fixed seeds, so every run sees the same
 * numbers. Integer ranges leave out their upper bound, float ranges include both ends, and equal
 * seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "platform/random/Random.h"

namespace velmo::platform {
namespace {

// With this seed, 0 comes up at draw 83,873 and 1 at draw 408,341: the ends of
// the 2^24 + 1 grid are real outcomes, not just allowed ones.
constexpr uint64_t kSeedReachingBothEnds = 1836;
constexpr int kDrawsToReachBothEnds = 408342;

TEST(RandomTest, IntRangeExcludesItsUpperBound) {
  Random r(7);
  std::set<int> seen;
  // Comparing the whole set proves both that nothing outside -2..2 appears and that each of the
  // five values does.
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int.
    int v = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(RandomTest, IntRangeWithEqualOrSwappedBoundsGivesTheLowerArgument) {
  Random r(7);
  struct Case {
    int min, max, expected;
  };
  for (Case c : {Case{5, 5, 5}, Case{5, 2, 5}, Case{-1, -1, -1}, Case{4, 5, 4}})
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.Range(c.min, c.max), c.expected) << c.min << ", " << c.max;
}

TEST(RandomTest, ValueAndFloatRangeReachBothEndsExactly) {
  struct Case {
    float min, max;
  };
  for (Case c : {Case{0, 1}, Case{0.1f, 0.7f}, Case{-3.3f, 12.9f}, Case{2, 5}}) {
    // Reseeding for each case replays the draws known to hit both ends, so every pair of bounds is
    // tested at its exact limits.
    Random r(kSeedReachingBothEnds);
    bool low = false, high = false;
    for (int i = 0; i < kDrawsToReachBothEnds; ++i) {
      float v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      low |= v == c.min;
      high |= v == c.max;
    }
    EXPECT_TRUE(low && high) << c.min << ".." << c.max << " low " << low << " high " << high;
  }
}

TEST(RandomTest, SameSeedSameSequenceAndValueIsOnTheGrid) {
  Random a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float v = a.Value();
    EXPECT_EQ(v, b.Value());
    differs |= v != c.Value();
    // 16777216 is 2^24. Scaling a float by a power of two only changes its exponent here, so a
    // whole result means the value lies exactly on the grid.
    EXPECT_EQ(v * 16777216.0f, std::floor(v * 16777216.0f));
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace velmo::platform

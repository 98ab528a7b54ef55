/*
 * Checks the weighted choice in UltiHepler and the shuffle in Extentions, both of which draw from
 * the engine's random source unless a shuffle is given a seed. Exact results are predicted by
 * replaying seed 1, the engine's seed here, in a second generator. The two stay in step only while
 * the code under test makes the same draws in the same order, so an extra draw is a visible change
 * of behaviour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "CoreTestProcess.h"
#include "core/Extentions.h"
#include "core/UltiHepler.h"
#include "platform/random/Random.h"

namespace velmo::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class RandomChoiceTest : public CoreTestProcess {
 protected:
  // True when the engine's source (seed 1) has not been drawn from.
  bool Untouched() {
    // The comparison itself draws from the engine, so it gives a meaningful answer once, as the
    // last step of a test. The wide range makes a chance match very unlikely.
    platform::Random fresh(1);
    return engine().random().Range(0, 1 << 30) == fresh.Range(0, 1 << 30);
  }
};

struct FixedCase {
  const char* name;
  std::vector<float> weights;
  int index;  // the only possible result
};

// Weights that are zero, negative or NaN can never be chosen, and -1 means no weight was usable.
// The repeats matter because a wrong answer might appear only for some draws.
TEST_F(RandomChoiceTest, WeightedIndexCasesWithOneAnswer) {
  const FixedCase cases[] = {
      {"empty", {}, -1},
      {"all zero", {0, 0}, -1},
      {"negative and NaN only", {-1, kNaN, -kInf}, -1},
      {"zero never wins", {0, 3}, 1},
      {"negative and NaN never win", {kNaN, -1, 2}, 2},
      {"first infinity wins", {1, kInf, 1, kInf}, 1},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(UltiHepler::GetRandomWeightedIndex(c.weights), c.index);
  }
}

TEST_F(RandomChoiceTest, InfinityAndEmptyListsDrawNothing) {
  UltiHepler::GetRandomWeightedIndex(std::vector<float>{});
  UltiHepler::GetRandomWeightedIndex(std::vector<float>{1, kInf});
  EXPECT_TRUE(Untouched());
}

TEST_F(RandomChoiceTest, EqualWeightsSplitTheDrawAtItsShare) {
  platform::Random replay(1);
  for (int i = 0; i < 500; ++i) {
    const float r = replay.Value();
    ASSERT_EQ(UltiHepler::GetRandomWeightedIndex({2, 2}), r <= 0.5f ? 0 : 1) << "r = " << r;
  }
}

TEST_F(RandomChoiceTest, ArrayAndListFormsAgree) {
  const std::array<float, 3> weights = {1, 0, 3};
  platform::Random replay(1);
  for (int i = 0; i < 200; ++i) {
    const float r = replay.Value();
    // The total is 4, so index 0 owns draws up to 1/4 and index 2 the rest. The zero weight
    // between them owns nothing.
    ASSERT_EQ(UltiHepler::GetRandomWeightedIndex(std::span<const float>(weights)), r <= 0.25f ? 0 : 2);
  }
}

TEST_F(RandomChoiceTest, SharesFollowTheWeights) {
  std::array<int, 3> hits{};
  // The weights add up to 4, giving shares of 0.25, 0.125 and 0.625. Over 8000 draws the tolerance
  // of 0.02 is more than three standard deviations for each of them.
  for (int i = 0; i < 8000; ++i) ++hits[UltiHepler::GetRandomWeightedIndex({1, 0.5f, 2.5f})];
  EXPECT_NEAR(hits[0] / 8000.0, 0.25, 0.02);
  EXPECT_NEAR(hits[1] / 8000.0, 0.125, 0.02);
  EXPECT_NEAR(hits[2] / 8000.0, 0.625, 0.02);
}

TEST_F(RandomChoiceTest, HugeWeightsStillChoose) {
  const float big = std::numeric_limits<float>::max();
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(UltiHepler::GetRandomWeightedIndex({big, big, big}));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "a float sum overflows to infinity and every share becomes 0";
}

TEST_F(RandomChoiceTest, ShuffleOfFewerThanTwoItemsDrawsNothing) {
  std::vector<int> one = {42};
  std::vector<int> none;
  Extentions::Shuffle(one);
  Extentions::Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{42});
  EXPECT_TRUE(Untouched());
}

// Three items have 3! = 6 orders, and 300 seeds must reach them all. Comparing the sorted copy
// shows that no item was lost or doubled.
TEST_F(RandomChoiceTest, ShuffleReachesEveryOrderAndOnlyPermutes) {
  std::set<std::vector<int>> orders;
  for (int seed = 0; seed < 300; ++seed) {
    std::vector<int> items = {1, 2, 3};
    Extentions::Shuffle(items, seed);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    orders.insert(items);
  }
  EXPECT_EQ(orders.size(), 6u) << "identity and single swaps must come up too";
  EXPECT_TRUE(Untouched()) << "a seeded shuffle uses its own generator";
}

TEST_F(RandomChoiceTest, ShuffleWithASeedRepeatsAndWithoutOneFollowsTheEngine) {
  const std::vector<int> start = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> a = start, b = start;
  Extentions::Shuffle(a, 17);
  Extentions::Shuffle(b, 17);
  EXPECT_EQ(a, b);

  std::vector<int> engineOrder = start;
  Extentions::Shuffle(engineOrder);
  std::vector<int> replayed = start;
  platform::Random replay(1);
  // Spells out the expected shuffle: for n from 8 down to 2, draw an index from 0 to n - 1 and
  // swap that item into place n - 1. The index may equal n - 1, which leaves the item where it is.
  // Changing the direction or the range would change the order for a given seed.
  for (size_t n = replayed.size(); n >= 2; --n)
    std::swap(replayed[static_cast<size_t>(replay.Range(0, static_cast<int>(n)))], replayed[n - 1]);
  EXPECT_EQ(engineOrder, replayed);
}

}  // namespace
}  // namespace velmo::test

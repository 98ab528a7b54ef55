/*
 * Checks when a run gets a cash box and how much cash it holds. The cases write settings to the
 * store, set the static level index through RunAt and look at the record that comes back. Where
 * exact amounts matter, a second random source with the same seed is drawn in step with the
 * engine's, so one draw too many or in another order shows up as a mismatch. Rolled levels stay in
 * a table for the life of the process, so loops that roll the same level again call Reopen first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "CoreTestProcess.h"
#include "core/GameData.h"
#include "core/GameStateData.h"
#include "core/PlayerData.h"
#include "platform/random/Random.h"

namespace velmo::test {
namespace {

// A non-organic install past its first run, with a known ceiling and balance,
// so that the rolls are the only draws of the engine's random source.
class CashBoxTest : public CoreTestProcess {
 protected:
  void Install(int32_t ceiling, int32_t balance, bool firstPlay = false) {
    store().SetInt("AFStatus", 1);
    store().SetInt("MaxCashCount", ceiling);
    store().SetInt("CashCount", balance);
    store().SetInt("FirstPlay", firstPlay ? 1 : 0);
  }
  // The run of scene load `level`.
  std::shared_ptr<CashBoxInfo> RunAt(int level) {
    // The level is not passed along: the roll reads it from this static, so it has to be set
    // before the call.
    GameStateData::curLevelIndex = level;
    return GameData::CalculateCashBoxInfo();
  }
  // Nothing has drawn from the engine's source (seed 1) yet.
  void ExpectUntouchedRandom() {
    // Compares the engine's next draw with the first one of a fresh source. The check itself
    // draws, so it belongs at the end of a case, and it only holds in a process started with seed
    // 1.
    platform::Random fresh(1);
    EXPECT_EQ(engine().random().Range(0, 1 << 30), fresh.Range(0, 1 << 30)) << "something drew";
  }
};

// No box is a record with both fields at -1, not a null pointer, so callers may dereference the
// result either way.
bool IsNoBox(const CashBoxInfo& box) { return box.cash == -1 && box.boxIndex == -1; }

TEST_F(CashBoxTest, OrganicAndErrorInstallsNeverGetABox) {
  for (int32_t status : {0, -1, 7}) {
    SCOPED_TRACE(status);
    store().SetInt("AFStatus", status);
    for (int level = 1; level <= 6; ++level) {
      auto box = RunAt(level);
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(IsNoBox(*box));
    }
    // FirstPlay was never stored here, so it reads as true by default. These installs must not use
    // up the first-run box.
    EXPECT_TRUE(PlayerData::FirstPlay());
    EXPECT_TRUE(GameData::ShowCashBoxDic.empty());
  }
  ExpectUntouchedRandom();
}

TEST_F(CashBoxTest, FirstNonOrganicRunGetsTheLargeBoxOnce) {
  Install(950, 0, true);
  platform::Random replay(1);
  // The upper bound is excluded, so this gives 80 to 120. Cash is drawn before the slot; swapping
  // these two lines would break the match.
  const int32_t cash = replay.Range(80, 121);
  const int32_t slot = replay.Range(1, 6);

  auto box = RunAt(1);

  EXPECT_EQ(box->cash, cash);
  EXPECT_EQ(box->boxIndex, slot);
  EXPECT_GE(box->cash, 80);
  EXPECT_LE(box->cash, 120);
  EXPECT_GE(box->boxIndex, 1);
  EXPECT_LE(box->boxIndex, 5);
  EXPECT_FALSE(PlayerData::FirstPlay());
  // The first-run box bypasses the table, so level 1 leaves no entry behind.
  EXPECT_TRUE(GameData::ShowCashBoxDic.empty());

  auto next = RunAt(2);
  EXPECT_LE(next->cash, 30) << "the second run uses the table";
}

// The row a balance falls in, with its bounds as the roll uses them
// (upper bounds excluded, equal bounds meaning the lower one).
struct BlockCase {
  int32_t balance;
  // Length of a block in levels. Only the first level of a block holds a box: with 3, levels 2, 5
  // and 8.
  int probability;
  int32_t minCash, maxCash, minSlot, maxSlot;
};

TEST_F(CashBoxTest, EachRowCoversABlockOfLevelIndexes) {
  const BlockCase cases[] = {
      {0, 3, 15, 31, 1, 1},    {500, 3, 15, 31, 1, 1},  {501, 5, 6, 14, 11, 21},
      {700, 5, 6, 14, 11, 21}, {701, 5, 4, 9, 21, 31},  {980, 5, 4, 9, 21, 31},
  };
  for (const BlockCase& c : cases) {
    for (uint64_t seed : {1u, 9u, 123u}) {
      SCOPED_TRACE("balance " + std::to_string(c.balance) + " seed " + std::to_string(seed));
      // A new process empties the table; otherwise the levels rolled for the previous row would
      // come back unchanged.
      Reopen({.seed = seed});
      Install(2000, c.balance);  // a ceiling far enough away not to cap anything
      platform::Random replay(seed);

      // Runs up to the first level of the third block, so three boxes are rolled: with a length of
      // 5, at levels 2, 7 and 12.
      for (int level = 2; level <= 2 + 2 * c.probability; ++level) {
        auto box = RunAt(level);
        EXPECT_EQ(box, GameData::ShowCashBoxDic.at(level)) << "the table holds the run's own record";
        // The replay is not advanced on these levels. If the game drew here, the next box would no
        // longer match.
        if ((level - 2) % c.probability != 0) {
          EXPECT_TRUE(IsNoBox(*box)) << "level " << level;
          continue;
        }
        EXPECT_EQ(box->cash, replay.Range(c.minCash, c.maxCash)) << "level " << level;
        EXPECT_EQ(box->boxIndex, replay.Range(c.minSlot, c.maxSlot)) << "level " << level;
        EXPECT_GE(box->cash, c.minCash);
        EXPECT_LT(box->cash, c.maxCash);
        EXPECT_GE(box->boxIndex, c.minSlot);
        // With bounds 11 and 21 the highest slot is 20. With 1 and 1, maxSlot - 1 would be 0, so
        // the lower bound is used.
        EXPECT_LE(box->boxIndex, std::max(c.minSlot, c.maxSlot - 1));
      }
      auto again = RunAt(2);
      // Comparing shared pointers tests for the same record, not merely equal amounts.
      EXPECT_EQ(again, GameData::ShowCashBoxDic.at(2)) << "a level rolls once per process";
    }
  }
}

// 981 is one past the last row. The headroom is still 1019, so it is the table and not the ceiling
// that denies the box.
TEST_F(CashBoxTest, BalanceAboveTheTableGetsNoBoxAndAddsNothing) {
  Install(2000, 981);
  EXPECT_TRUE(IsNoBox(*RunAt(2)));
  EXPECT_TRUE(GameData::ShowCashBoxDic.empty());
  ExpectUntouchedRandom();
}

struct HeadroomCase {
  int32_t ceiling, balance;
  int minCash, maxCash;  // inclusive; -1, -1 for no box
};

TEST_F(CashBoxTest, HeadroomCapsTheAmount) {
  const HeadroomCase cases[] = {
      {500, 490, 10, 10},  // under the row's lowest amount: exactly the headroom
      {500, 480, 15, 19},  // the top of the range cut off
      {500, 500, -1, -1},  // no headroom: no box, though the block is entered
      {950, 940, 4, 8},    // headroom above the row's range: uncapped
  };
  for (const HeadroomCase& c : cases) {
    // Several seeds, because a single roll could land inside the capped range by chance.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
      SCOPED_TRACE("ceiling " + std::to_string(c.ceiling) + " balance " + std::to_string(c.balance));
      Reopen({.seed = seed});
      Install(c.ceiling, c.balance);

      auto box = RunAt(2);

      EXPECT_GE(box->cash, c.minCash);
      EXPECT_LE(box->cash, c.maxCash);
      // A level without headroom is entered in the table too, as a record with no box.
      EXPECT_EQ(GameData::ShowCashBoxDic.count(2), 1u);
    }
  }
}

// The headroom of 5 is far below the usual minimum of 80, so the whole headroom is paid, and the
// first run still counts as used.
TEST_F(CashBoxTest, FirstRunBoxIsCappedToo) {
  Install(905, 900, true);
  auto box = RunAt(1);
  EXPECT_EQ(box->cash, 5);
  EXPECT_FALSE(PlayerData::FirstPlay());
}

TEST_F(CashBoxTest, NoBoxIsEverWorthMoreThanTheHeadroom) {
  for (int32_t ceiling : {900, 937, 980}) {
    for (int32_t offset : {-300, -2, -1, 0, 1, 2, 50}) {  // balance relative to the ceiling
      SCOPED_TRACE("ceiling " + std::to_string(ceiling) + " balance " + std::to_string(ceiling + offset));
      // Gives each pair its own seed: 900 with -300 makes 90700, 937 with -300 makes 94400.
      Reopen({.seed = static_cast<uint64_t>(ceiling * 100 + offset + 1000)});
      Install(ceiling, ceiling + offset);
      const int32_t headroom = -offset;

      auto box = RunAt(2);

      if (headroom <= 0)
        EXPECT_TRUE(IsNoBox(*box));
      else
        EXPECT_LE(box->cash, headroom);
      // The headroom is not clamped at zero: a balance 50 over the ceiling reads as -50.
      EXPECT_EQ(GameData::MaxCanGainCashCount(), headroom);
      EXPECT_EQ(GameStateData::CanGainCashCount(), headroom);
    }
  }
}

TEST_F(CashBoxTest, PayingOutEveryBoxInFullNeverPassesTheCeiling) {
  for (uint64_t seed : {1u, 5u, 42u}) {
    SCOPED_TRACE(seed);
    // The store file outlives Reopen, so the balance paid out under the previous seed has to be
    // removed first.
    for (const char* key : {"MaxCashCount", "CashCount", "FirstPlay"}) store().DeleteKey(key);
    Reopen({.seed = seed});
    store().SetInt("AFStatus", 1);
    const int32_t ceiling = PlayerData::MaxCashCount();
    int boxes = 0;
    for (int level = 1; level <= 800; ++level) {
      auto box = RunAt(level);
      if (box->boxIndex > 0) {
        ++boxes;
        PlayerData::CashCount(PlayerData::CashCount() + box->cash);
      }
      ASSERT_LE(PlayerData::CashCount(), ceiling) << "level " << level;
    }
    EXPECT_GT(boxes, 50);
    EXPECT_EQ(PlayerData::CashCount(), ceiling) << "the last boxes fill the headroom exactly";
  }
}

// The first difference is 2147484628, which is 981 above the int32 maximum; the second is
// -2147483652, which is 4 below the minimum. Both must stop at the limit instead of wrapping round
// to the other sign.
TEST_F(CashBoxTest, ExtremeStoredBalancesDoNotOverflowTheHeadroom) {
  Install(980, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(GameData::MaxCanGainCashCount(), std::numeric_limits<int32_t>::max());
  store().SetInt("CashCount", std::numeric_limits<int32_t>::max());
  store().SetInt("MaxCashCount", -5);
  EXPECT_EQ(GameData::MaxCanGainCashCount(), std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace velmo::test

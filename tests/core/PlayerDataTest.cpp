/*
 * Fixes the save format and reading rules of PlayerData: which key and value type each property
 * uses, which default stands in for an absent key, and how out-of-range stored values are read.
 * Tests often write the store directly and read through PlayerData, or the reverse, so that a
 * matching mistake in getter and setter cannot hide. Reopen stands for a restart over the same
 * store. The first access in a process also runs InitData, which stamps the login time and may
 * reset RatedCount.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <variant>

#include "CoreTestProcess.h"
#include "core/PlayerData.h"
#include "platform/random/Random.h"

namespace velmo::test {
namespace {

class PlayerDataTest : public CoreTestProcess {};

// MaxCashCount is absent from these reads because its first read draws a number and stores it,
// which would add a second key to the write log.
TEST_F(PlayerDataTest, FreshInstallReadsDefaultsAndWritesOnlyTheLoginTime) {
  EXPECT_EQ(PlayerData::StoreDiamond(), 100);
  EXPECT_EQ(PlayerData::BallCount(), 15);
  EXPECT_FLOAT_EQ(PlayerData::sensitivity(), 5.0f);
  EXPECT_TRUE(PlayerData::isSoundOpen());
  EXPECT_TRUE(PlayerData::isMusicOpen());
  EXPECT_TRUE(PlayerData::isVibrationOpen());
  EXPECT_EQ(PlayerData::ballPickedID(), 0);
  EXPECT_TRUE(PlayerData::isBallUnlocked(0));
  EXPECT_FALSE(PlayerData::isBallUnlocked(1));
  EXPECT_EQ(PlayerData::BestDistance(), 0);
  EXPECT_EQ(PlayerData::CashCount(), 0);
  EXPECT_TRUE(PlayerData::FirstPlay());
  EXPECT_EQ(PlayerData::AFStatus(), 0);
  EXPECT_EQ(PlayerData::RatedCount(), 0);
  EXPECT_FALSE(PlayerData::Rated());
  EXPECT_FALSE(PlayerData::ClickedShop());
  EXPECT_FALSE(PlayerData::ClickedCash());
  EXPECT_EQ(PlayerData::StoreMagnet(), 2);
  EXPECT_EQ(PlayerData::StoreShield(), 2);
  EXPECT_EQ(PlayerData::StoreX2(), 2);

  EXPECT_EQ(writes, std::vector<std::string>{"LastLoginTime"}) << "absent keys read as defaults, unwritten";
}

// One property's save format: the key, a call that stores a sample value, and the raw value
// expected under that key. Booleans are kept as int32_t 0 or 1, sensitivity as a float and the
// login time as text.
struct FormatCase {
  const char* key;
  std::function<void()> write;
  platform::PrefsValue stored;
};

TEST_F(PlayerDataTest, EachPropertyStoresItsKeyWithItsTypeAndSurvivesARestart) {
  const FormatCase cases[] = {
      {"RatedCount", [] { PlayerData::RatedCount(3); }, int32_t{3}},
      {"Diamond", [] { PlayerData::StoreDiamond(250); }, int32_t{250}},
      {"BestDistance", [] { PlayerData::BestDistance(412); }, int32_t{412}},
      {"StoreMagnet", [] { PlayerData::StoreMagnet(7); }, int32_t{7}},
      {"StoreShield", [] { PlayerData::StoreShield(8); }, int32_t{8}},
      {"StoreX2", [] { PlayerData::StoreX2(9); }, int32_t{9}},
      {"isOpenSound", [] { PlayerData::isSoundOpen(false); }, int32_t{0}},
      {"isMusicOpen", [] { PlayerData::isMusicOpen(false); }, int32_t{0}},
      {"isVibrationOpen", [] { PlayerData::isVibrationOpen(false); }, int32_t{0}},
      {"ballPickedID", [] { PlayerData::ballPickedID(4); }, int32_t{4}},
      {"sensitivity", [] { PlayerData::sensitivity(7.5f); }, 7.5f},
      {"CashCount", [] { PlayerData::CashCount(731); }, int32_t{731}},
      {"BallCount", [] { PlayerData::BallCount(-1); }, int32_t{-1}},
      {"Rated", [] { PlayerData::Rated(true); }, int32_t{1}},
      {"FirstPlay", [] { PlayerData::FirstPlay(false); }, int32_t{0}},
      {"ClickedShop", [] { PlayerData::ClickedShop(true); }, int32_t{1}},
      {"ClickedCash", [] { PlayerData::ClickedCash(true); }, int32_t{1}},
      {"AFStatus", [] { PlayerData::AFStatus(-1); }, int32_t{-1}},
      {"UnlockBall3", [] { PlayerData::UnlockBall(3); }, int32_t{1}},
      {"UnlockBall12", [] { PlayerData::UnlockBall(12); }, int32_t{1}},
      {"LastLoginTime", [] { PlayerData::LastLoginTime({2027, 1, 2, 3, 4, 5}); }, std::string("2027-01-02 03:04:05")},
  };
  // All the writes come before the single restart, so a property that overwrote another one's key
  // would show up in the raw reads below.
  for (const FormatCase& c : cases) c.write();
  Reopen();
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.key);
    // The new process's InitData rewrites the login time; read the others raw.
    if (std::string_view(c.key) == "LastLoginTime") continue;
    // The raw read returns an optional, so a key that was never written fails here instead of
    // passing as a default.
    EXPECT_EQ(store().Get(c.key), std::optional<platform::PrefsValue>(c.stored));
  }
  EXPECT_FALSE(PlayerData::isSoundOpen());
  EXPECT_FLOAT_EQ(PlayerData::sensitivity(), 7.5f);
  EXPECT_TRUE(PlayerData::isBallUnlocked(3));
  EXPECT_TRUE(PlayerData::isBallUnlocked(12));
  EXPECT_FALSE(PlayerData::isBallUnlocked(1)) << "skin 1 must not read skin 12's key";
}

// A stored sensitivity steers the ball as it is read: one the slider could
// never have set is brought into the slider's range.
TEST_F(PlayerDataTest, AStoredSensitivityOutsideTheSlidersRangeReadsInsideIt) {
  const float inf = std::numeric_limits<float>::infinity();
  // Finite values are clamped to 1 through 10, so -5 reads as 1 and 3e38 as 10. Infinities and NaN
  // have no sensible nearest end and read as the default 5.
  const struct {
    float stored, read;
  } cases[] = {{7.25f, 7.25f}, {1, 1},   {10, 10}, {-5, 1},         {0.5f, 1},
               {3e38f, 10},    {inf, 5}, {-inf, 5}, {std::nanf(""), 5}};
  for (const auto& c : cases) {
    // The value changes under a running process, so the getter has to consult the store on each
    // read rather than remember an earlier result.
    store().SetFloat("sensitivity", c.stored);
    EXPECT_EQ(PlayerData::sensitivity(), c.read) << c.stored;
  }
}

// Eight flags are each tried with four stored numbers. The 2 and -1 rows rule out a plain non-zero
// test, and the 0 row shows that a stored 0 beats the default of flags such as isOpenSound that
// are true when absent.
TEST_F(PlayerDataTest, BooleansAreTrueOnlyForExactlyOne) {
  const struct {
    const char* key;
    // The lambdas capture nothing, so they convert to plain function pointers. They also select
    // the getter, which shares its name with a setter.
    bool (*read)();
  } flags[] = {
      {"isOpenSound", [] { return PlayerData::isSoundOpen(); }},
      {"isMusicOpen", [] { return PlayerData::isMusicOpen(); }},
      {"isVibrationOpen", [] { return PlayerData::isVibrationOpen(); }},
      {"Rated", [] { return PlayerData::Rated(); }},
      {"FirstPlay", [] { return PlayerData::FirstPlay(); }},
      {"ClickedShop", [] { return PlayerData::ClickedShop(); }},
      {"ClickedCash", [] { return PlayerData::ClickedCash(); }},
      {"UnlockBall5", [] { return PlayerData::isBallUnlocked(5); }},
  };
  const struct {
    int32_t stored;
    bool reads;
  } values[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& v : values)
    for (const auto& flag : flags) {
      SCOPED_TRACE(std::string(flag.key) + " holding " + std::to_string(v.stored));
      store().SetInt(flag.key, v.stored);
      EXPECT_EQ(flag.read(), v.reads);
    }
}

// The ceiling lies between 900 and 980, because the upper bound 981 given to Range is exclusive.
// Replaying the seed in a separate generator shows that it comes from the first draw of the
// engine's own source.
TEST_F(PlayerDataTest, MaxCashCountIsDrawnOnceAndKeptAcrossRestarts) {
  for (uint64_t seed : {1u, 2u, 77u, 4096u}) {
    SCOPED_TRACE(seed);
    // Without this, the ceiling kept from the previous seed would be read back and nothing would
    // be drawn.
    store().DeleteKey("MaxCashCount");
    Reopen({.seed = seed});
    platform::Random replay(seed);
    const int32_t expected = replay.Range(900, 981);

    const int32_t first = PlayerData::MaxCashCount();

    EXPECT_EQ(first, expected);
    EXPECT_GE(first, 900);
    EXPECT_LE(first, 980);
    EXPECT_EQ(store().GetInt("MaxCashCount"), first);
    EXPECT_EQ(PlayerData::MaxCashCount(), first);
    // A different seed would very likely give another number if the ceiling were drawn again.
    Reopen({.seed = seed + 1});
    EXPECT_EQ(PlayerData::MaxCashCount(), first) << "a later process reads the stored ceiling";
  }
  store().SetInt("MaxCashCount", 0);
  EXPECT_GE(PlayerData::MaxCashCount(), 900) << "a stored 0 counts as absent";
}

// One restart: the login text left by the earlier process, the date on which the new one starts,
// and the RatedCount expected afterwards.
struct LoginCase {
  const char* name;
  std::optional<std::string> stored;  // LastLoginTime text before the process starts
  platform::LocalDateTime now;
  int32_t ratedAfter;  // RatedCount was 5
};

// Only the day of the year is compared; the year plays no part. From 26 December (day 360) to 3
// January (day 3) the day goes back, so the count drops from 5 to 0. From 1 January 2020 (day 1)
// to day 200 it goes forward, so the count stays 5 although years have passed. An absent, empty or
// unreadable time also leaves it alone.
TEST_F(PlayerDataTest, InitDataResetsRatedCountOnlyWhenTheDayOfYearGoesBack) {
  const LoginCase cases[] = {
      {"no stored time", std::nullopt, Day200(), 5},
      {"empty text", std::string(""), Day200(), 5},
      {"unreadable text", std::string("yesterday"), Day200(), 5},
      {"next day", std::string("2026-07-19 23:59:59"), {2026, 7, 20, 0, 0, 1}, 5},
      {"same day", std::string("2026-07-19 08:00:00"), Day200(), 5},
      {"day 360 then day 3 of the next year", std::string("2025-12-26 12:00:00"), {2026, 1, 3, 9, 0, 0}, 0},
      {"clock set back in the same year", std::string("2026-07-20 12:00:00"), Day200(), 0},
      {"an older year on an earlier day", std::string("2020-01-01 00:00:00"), Day200(), 5},
  };
  for (const LoginCase& c : cases) {
    SCOPED_TRACE(c.name);
    store().SetInt("RatedCount", 5);
    if (c.stored)
      store().SetString("LastLoginTime", *c.stored);
    else
      store().DeleteKey("LastLoginTime");
    Reopen({.date = c.now});

    EXPECT_EQ(PlayerData::RatedCount(), c.ratedAfter);
    // The stamp is renewed in every case, including those where the old text could not be read.
    EXPECT_EQ(store().GetString("LastLoginTime", ""), c.now.ToText());
  }
}

TEST_F(PlayerDataTest, InitDataRunsOncePerProcess) {
  // This write is itself an access, so InitData is done before the later date is planted. A second
  // run would see the day go back and reset the count to 0.
  PlayerData::RatedCount(5);
  store().SetString("LastLoginTime", "2026-12-31 00:00:00");  // later in the year than today

  EXPECT_EQ(PlayerData::RatedCount(), 5) << "InitData already ran at the first access";
}

TEST_F(PlayerDataTest, WithoutAStoreEveryAccessFailsClearly) {
  platform::Engine bare;  // now the current engine, and it has no store
  try {
    PlayerData::BallCount();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("PrefsStore"), std::string::npos);
  }
}

}  // namespace
}  // namespace velmo::test

/*
 * Checks the frame clock with a fixed and with a measured step, then the calendar type it reports.
 * The clock tests feed BeginFrame known steps and compare the totals; the calendar tests use dates
 * around leap days and year ends.
 */
#include <gtest/gtest.h>

#include "platform/time/Clock.h"

namespace velmo::platform {
namespace {

TEST(ClockTest, FixedStepAdvancesGameAndRealTimeWithoutDrift) {
  Clock clock(true, 1.0 / 60.0, LocalDateTime{2024, 2, 28, 23, 59, 0});
  for (int i = 0; i < 60 * 3600; ++i) clock.BeginFrame(123.0);  // the measured time is ignored
  // 216000 steps of 1/60 s make one hour, which carries 23:59 on 28 February 2024 over into the
  // leap day.
  EXPECT_NEAR(clock.time(), 3600.0, 1e-9);
  EXPECT_EQ(clock.realtimeSinceStartup(), clock.time());
  EXPECT_EQ(clock.frameCount(), 216000u);
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 2, 29, 0, 59, 0}));
}

TEST(ClockTest, MeasuredStepCapsALongStallForGameTimeOnly) {
  Clock clock(false, 1.0 / 60.0, LocalDateTime{});
  clock.BeginFrame(0.02);
  clock.BeginFrame(5.0);
  clock.BeginFrame(-1.0);
  // The 5 s stall adds just 1/3 s of game time and the negative step adds none, which leaves the
  // last delta at zero.
  EXPECT_NEAR(clock.time(), 0.02 + 1.0 / 3.0, 1e-12);
  EXPECT_DOUBLE_EQ(clock.deltaTimeExact(), 0);
  EXPECT_NEAR(clock.realtimeSinceStartup(), 4.02, 1e-12);
}

TEST(LocalDateTimeTest, ParsesOnlyTheExactForm) {
  EXPECT_EQ(LocalDateTime::Parse("2024-02-29 13:05:09"), (LocalDateTime{2024, 2, 29, 13, 5, 9}));
  // "00:00:-1" has the right length and the last string the right separators, so neither check
  // alone is enough.
  for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00", "2024-01-01T00:00:00",
                          "2024-1-01 00:00:00", "2024-01-01 00:00", "2024-01-01 00:00:-1", "", "abcd-ef-gh ij:kl:mn"})
    EXPECT_FALSE(LocalDateTime::Parse(bad).has_value()) << bad;
}

TEST(LocalDateTimeTest, CalendarArithmetic) {
  struct Case {
    LocalDateTime from;
    int64_t seconds;
    LocalDateTime to;
  };
  // 2100 is not a leap year, so a day after 28 February is 1 March.
  for (const Case& c : {Case{{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
                        Case{{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
                        Case{{2100, 2, 28, 12, 0, 0}, 86400, {2100, 3, 1, 12, 0, 0}},
                        Case{{1970, 1, 1, 0, 0, 0}, -86400, {1969, 12, 31, 0, 0, 0}}})
    EXPECT_EQ(c.from.PlusSeconds(c.seconds), c.to) << c.from.ToText() << " + " << c.seconds;
  EXPECT_EQ((LocalDateTime{2024, 12, 31}).DayOfYear(), 366);
  EXPECT_EQ((LocalDateTime{2023, 3, 1}).DayOfYear(), 60);
  EXPECT_EQ((LocalDateTime{2024, 2, 9, 7, 3, 1}).ToText(), "2024-02-09 07:03:01");
}

}  // namespace
}  // namespace velmo::platform

/*
 * Checks how run records become the difficulty tables, the speed chart, and their text and HTML
 * forms. Players() builds records small enough to count by hand. DifficultyTables() turns them
 * into five tables: the first test compares four of them, and the second takes the last one, the
 * speed table, from records of its own. Steering decides which tables a record feeds: bots fill
 * those by level, piece and speed, idle players the two without steering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/Difficulty.h"

namespace velmo::balance {
namespace {

using Rows = std::vector<std::vector<std::string>>;

EndRecord End(int run, const char* end, int level, const char* piece, int32_t distance = 100, double time = 10) {
  EndRecord e;
  e.run = run;
  e.end = end;
  e.level = level;
  e.piece = piece;
  e.distance = distance;
  e.time = time;
  return e;
}

// Two bot players: the first life of each run (its first end) counts by level;
// the second end of a continued run counts only among deaths by piece; a time-out is no death.
std::vector<PlayerRecords> Players() {
  PlayerRecords a{1, Steering::Bot, {}, {}, {}};
  a.ends = {End(1, "Finish", 2, "BlockField"), End(1, "Falling", 3, "Fork"), End(2, "Finish", 1, "MiddleBlock")};
  PlayerRecords b{2, Steering::Bot, {}, {}, {}};
  b.ends = {End(1, "Timeout", 3, "Straight"), End(2, "Falling", 2, "Fork"), End(2, "Finish", 2, "BlockField")};
  PlayerRecords idle{1, Steering::Idle, {}, {}, {}};
  // Run 1 ends twice, and its second end (distance 90, 12 s) must stay out: the first lives reach
  // 60, 30 and 300, so the median is 60.
  idle.ends = {End(1, "Finish", 1, "MiddleBlock", 60, 8), End(1, "Finish", 1, "Slalom", 90, 12),
               End(2, "Falling", 1, "Fork", 30, 4), End(3, "Finish", 2, "Slalom", 300, 40)};
  // A random player's death on the Slider shows in none of the expected rows, so mixing up the
  // steerings would fail the test.
  PlayerRecords random{1, Steering::Random, {}, {}, {}};
  random.ends = {End(1, "Finish", 1, "Slider")};
  return {a, b, idle, random};
}

TEST(DifficultyTables, CountFirstLivesByLevelDeathsByPieceAndTheFirstDodge) {
  const std::vector<Table> tables = DifficultyTables(Players());
  ASSERT_EQ(tables.size(), 5u);
  struct Case {
    const char* what;
    Rows rows;
  };
  const Case cases[] = {
      {"first lives by level: 4 lives, one ended in level 1, two in level 2, a time-out in 3",
       {{"1", "4", "1", "0", "75 %"}, {"2", "3", "1", "1", "33 %"}, {"3", "1", "0", "0", "100 %"}}},
      {"every death by piece, most first; the time-out is left out",
       {{"BlockField", "2", "0", "2", "40 %"}, {"Fork", "0", "2", "2", "40 %"}, {"MiddleBlock", "1", "0", "1", "20 %"}}},
      {"no steering: median, least and most of the first lives that ended",
       {{"distance", "60", "30", "300"}, {"play time (s)", "8.0", "4.0", "40.0"}, {"level", "1", "1", "2"}}},
      {"no steering: what ended each first life; equal counts keep the order of their names",
       {{"Fork", "0", "1", "1", "33 %"}, {"MiddleBlock", "1", "0", "1", "33 %"}, {"Slalom", "1", "0", "1", "33 %"}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(tables[i].rows, cases[i].rows) << cases[i].what;
}

TEST(DifficultyTables, SpeedIsAveragedPerStretchAndAStretchFewRunsReachIsLeftOut) {
  std::vector<PlayerRecords> players;
  for (int seed = 1; seed <= 40; ++seed) {
    // Over seeds 1 to 40 the remainder is 1 fourteen times and 2 thirteen times, so it averages
    // (14 + 26) / 40 = 1, which gives the expected 11.0 and 8.0.
    PlayerRecords p{static_cast<uint64_t>(seed), Steering::Bot, {}, {}, {}};
    p.speeds = {{1, 15, 10.0 + seed % 3, 7.0 + seed % 3}};
    // Three of the forty runs reach 30 s: as many as the fewest shown, but not a tenth of them.
    if (seed <= 3) p.speeds.push_back({1, 30, 20, 14});
    players.push_back(p);
  }
  PlayerRecords idle{9, Steering::Idle, {}, {}, {}};
  // Counting idle players would pull both averages up and make 41 runs of the 40.
  idle.speeds = {{1, 15, 99, 99}};
  players.push_back(idle);
  const Table speed = DifficultyTables(players).back();
  EXPECT_EQ(speed.rows, (Rows{{"0-15", "40", "11.0", "8.0"}}));
  const std::vector<Series> chart = SpeedSeries(players);
  ASSERT_EQ(chart.size(), 2u);
  ASSERT_EQ(chart[0].points.size(), 1u);
  EXPECT_EQ(chart[0].points[0].first, 15);
  EXPECT_NEAR(chart[0].points[0].second, 11, 1e-9);
}

TEST(DifficultyTables, TextLinesUpItsColumnsAndHtmlEscapesItsCells) {
  const Table t{"Deaths <all>", {"piece", "all"}, {{"Fork", "12"}, {"MiddleBlock", "3"}}};
  // The first column is padded to its longest cell (11), then come two spaces and the second
  // column, right-aligned to width 3. The caption keeps its angle brackets here, while the HTML
  // form escapes them.
  EXPECT_EQ(TableText(t),
            "Deaths <all>\n"
            "piece        all\n"
            "Fork          12\n"
            "MiddleBlock    3\n");
  const std::string html = TableHtml(t);
  EXPECT_NE(html.find("<caption>Deaths &lt;all&gt;</caption>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr><td>MiddleBlock</td><td>3</td></tr>"), std::string::npos) << html;
}

}  // namespace
}  // namespace velmo::balance

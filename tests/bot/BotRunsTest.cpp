#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "support/Bounded.h"

namespace velmo::test {
namespace {

// `velmo run --headless --autoplay --runs N --seed S`, with the bot of the given kind.
struct Played {
  std::vector<bot::RunEnd> ends;
  std::string route;  // the screens passed, a line per run
};

Played Play(int runs, uint64_t seed, bot::AutoplayBot::Mode mode) {
  const auto dir = std::filesystem::temp_directory_path() / ("velmo-bot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  platform::runner::RunOptions options;
  options.headless = true;
  options.autoplay = true;
  options.runs = runs;
  options.seed = seed;
  options.date = platform::LocalDateTime{2026, 7, 19, 10, 30, 0};
  Played played;
  {
    HeadlessGame game(options, (dir / "prefs.db").string(), mode);
    platform::Engine& engine = game.engine();
    // A bound far past what the runs can take, so a stuck game fails rather than hangs.
    const uint64_t frameLimit = static_cast<uint64_t>(runs) * 2 * 700 * 60;
    while (!engine.quitRequested() && engine.clock().frameCount() < frameLimit) engine.RunFrame();
    played = {game.autoplay().log().ends(), game.autoplay().route().Text()};
  }
  std::filesystem::remove_all(dir);
  return played;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The distance of each run: the furthest of its ends.
std::vector<int32_t> Distances(const std::vector<bot::RunEnd>& ends) {
  std::vector<int32_t> best;
  for (const bot::RunEnd& e : ends) {
    if (best.size() < static_cast<size_t>(e.run)) best.resize(static_cast<size_t>(e.run), 0);
    best[static_cast<size_t>(e.run - 1)] = std::max(best[static_cast<size_t>(e.run - 1)], e.distance);
  }
  return best;
}

int32_t Median(std::vector<int32_t> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

TEST(BotRuns, LookingAheadGoesFarBeyondSteeringAtRandomAndNoRunRunsOut) {
  const int runs = test::Bounded() ? 5 : 20;
  const auto bot = Play(runs, 7, bot::AutoplayBot::Mode::LookAhead);
  const auto random = Play(runs, 7, bot::AutoplayBot::Mode::Random);

  for (const Played* played : {&bot, &random}) {
    const auto& ends = played->ends;
    ASSERT_EQ(Distances(ends).size(), static_cast<size_t>(runs));
    for (const bot::RunEnd& e : ends) EXPECT_NE(e.end, "Timeout") << "run " << e.run;
    // Every run is continued once by video, through the menus, and ends on the game-over screen.
    for (int run = 1; run <= runs; ++run) {
      const auto count = std::count_if(ends.begin(), ends.end(), [run](const bot::RunEnd& e) { return e.run == run; });
      EXPECT_EQ(count, 2) << "run " << run << "\n" << played->route;
    }
    EXPECT_EQ(Occurrences(played->route, "continue offer: continue by video; game over"), static_cast<size_t>(runs))
        << played->route;
    EXPECT_EQ(Occurrences(played->route, "play again"), static_cast<size_t>(runs - 1)) << played->route;
  }
  const int32_t botMedian = Median(Distances(bot.ends));
  const int32_t randomMedian = Median(Distances(random.ends));
  RecordProperty("bot_median", botMedian);
  RecordProperty("random_median", randomMedian);
  EXPECT_GE(botMedian, 2.5 * std::max(randomMedian, 1)) << "bot " << botMedian << ", random " << randomMedian;
}

}  // namespace
}  // namespace velmo::test

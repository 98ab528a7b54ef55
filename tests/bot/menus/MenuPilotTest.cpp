// The pilot taps through the real menus: play, continue by video, refill the
// balls by video when none is left, play again.

#include <functional>

#include "bot/MenuPilot.h"
#include "core/Names.h"
#include "core/PlayerData.h"
#include "ui/MenuSceneFixture.h"

namespace velmo::test {
namespace {

using MenuPilotTest = MenuSceneFixture;

TEST_F(MenuPilotTest, GoesThroughTheMenusAsAPlayerWould) {
  Launch();
  bot::MenuPilot pilot;
  // Taps whatever the pilot asks for until `done` holds, for at most `seconds`.
  auto fly = [&](double seconds, const std::function<bool()>& done) {
    const double until = engine().clock().time() + seconds;
    while (!done() && engine().clock().time() < until) {
      if (auto tap = pilot.NextTap(engine().scene(), engine().telemetry(), engine().clock().time())) Tap(*tap);
      RunFrames(1);
    }
    return done();
  };
  auto state = [&](GameManager::State s) { return [&, s] { return GameManager::Instance()->state() == s; }; };
  ASSERT_TRUE(fly(2, state(GameManager::State::Playing))) << "Play";
  EndRun(120);
  ASSERT_TRUE(fly(6, state(GameManager::State::Playing))) << "continue by video";
  EXPECT_EQ(Count("event", "velmo_video_reward"), 1);
  PlayerData::BallCount(0);
  EndRun(200);
  ASSERT_TRUE(fly(6, [&] { return PlayerData::BallCount() == 20; })) << "refill by video when no ball is left";
  const uint64_t loads = engine().sceneLoads();
  ASSERT_TRUE(fly(2, [&] { return engine().sceneLoads() > loads; })) << "play again";
  EXPECT_EQ(gm().state(), GameManager::State::Playing);
}

// A screen in the names table that the pilot can neither wait on, look past nor
// act on would end headless play with "no way through"; each one has its rule.
TEST(MenuPilotRules, EveryScreenOfTheNamesTableHasAWayThrough) {
  platform::Engine engine;
  platform::Telemetry& telemetry = engine.telemetry();
  for (const names::Screen& screen : names::Screens()) {
    SCOPED_TRACE(std::string(screen.name));
    bot::MenuPilot pilot;
    telemetry.SetScreenShown(screen.name, true);
    pilot.NextTap(engine.scene(), telemetry, 0);
    pilot.NextTap(engine.scene(), telemetry, 1);  // past the glance before a tap
    EXPECT_EQ(pilot.stuckOn(), "");
    telemetry.SetScreenShown(screen.name, false);
  }
}

}  // namespace
}  // namespace velmo::test

// Analytics events: each operation's name and exact payload text, as the host
// receives it and as the trace records it.

#include <gtest/gtest.h>

#include <functional>

#include "host/HostSceneFixture.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "desktop/DesktopHost.h"
#include "host/AnalysisMgr.h"
#include "host/AnalysisPayloads.h"

namespace velmo::test {
namespace {

// The money is the box amount times the percentage, cut to whole cents: 1500 at 37 percent gives
// 555, written "5.55", and 1499 gives 554.63, written "5.54". A missing box or slot 0 pays
// nothing. The product 980 * 3000000 exceeds 32 bits and must not wrap. Used time is cut toward
// zero, so -1.5 becomes -1, and a huge value stops at the largest int32_t.
TEST(AnalysisPayloads, GameEndForGivenRunCounters) {
  struct Case {
    const char* name;
    RunCounters run;
    const char* payload;
  };
  const Case cases[] = {
      {"no cash box", {412, 9, {-1, -1}, 37, 57.9f}, R"({"distance":"412","gem":"9","money":"0.00","usedtime":"57"})"},
      {"box in slot 0 pays nothing", {10, 1, {1500, 0}, 37, 3.0f},
       R"({"distance":"10","gem":"1","money":"0.00","usedtime":"3"})"},
      {"box of 1500 with 37 percent", {0, 0, {1500, 2}, 37, 0.0f},
       R"({"distance":"0","gem":"0","money":"5.55","usedtime":"0"})"},
      {"odd amounts truncate", {1, 2, {1499, 1}, 37, 0.99f},
       R"({"distance":"1","gem":"2","money":"5.54","usedtime":"0"})"},
      {"negative percent", {1, 2, {1500, 1}, -3, -1.5f},
       R"({"distance":"1","gem":"2","money":"-0.45","usedtime":"-1"})"},
      {"product past 32 bits", {0, 0, {980, 1}, 3000000, 1e12f},
       R"({"distance":"0","gem":"0","money":"294000.00","usedtime":"2147483647"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GameEndPayload(c.run), c.payload);
  }
}

TEST(AnalysisPayloads, VideoRewardAndBalance) {
  EXPECT_EQ(VideoRewardPayload(VideoRewardType::Cash), R"({"entry":"1"})");
  EXPECT_EQ(VideoRewardPayload(VideoRewardType::Respawn), R"({"entry":"2"})");
  EXPECT_EQ(VideoRewardPayload(VideoRewardType::GainBall), R"({"entry":"3"})");
  // The entry text is not the enum's number: GainBall is sent as "3", yet the raw value 3 names no
  // reward. Values outside the enum produce an empty object.
  EXPECT_EQ(VideoRewardPayload(static_cast<VideoRewardType>(3)), "{}");
  EXPECT_EQ(VideoRewardPayload(static_cast<VideoRewardType>(-1)), "{}");
  // The balance is given in hundredths and always written with two decimals.
  EXPECT_EQ(LuckBalancePayload(555), R"({"balance":"5.55"})");
  EXPECT_EQ(LuckBalancePayload(0), R"({"balance":"0.00"})");
}

class AnalysisMgrTest : public HostSceneFixture {
 protected:
  // The desktop host, the bridge and the game manager the run events read.
  void LoadSceneWithGameManager() {
    host::InstallDesktopHost(engine(), *messages);
    engine().RegisterScene(0, [](platform::Scene& s) {
      s.CreateObject("CrossAndroidMgr").AddComponent<CrossAndroidMgr>();
      s.CreateObject("GameManager").AddComponent<GameManager>();
    });
    engine().LoadScene(0);
    engine().RunFrame();
  }
};

TEST_F(AnalysisMgrTest, EachEventReachesTheHostAndTheTraceWithItsExactText) {
  auto activity = host::InstallDesktopHost(engine(), *messages);
  LoadScene();
  engine().RunFrame();
  // Loading the scene may already have caused host calls and trace records, so both are emptied
  // before the first event.
  activity->TakeCalls();
  records.clear();
  struct Case {
    std::function<void()> send;
    const char* name;
    const char* payload;
  };
  const std::vector<Case> cases = {
      {[] { AnalysisMgr::GameStart(); }, "velmo_game_start", ""},
      {[] { AnalysisMgr::UseRevive(); }, "velmo_game_revive", ""},
      {[] { AnalysisMgr::VideoReward(VideoRewardType::Respawn); }, "velmo_video_reward", R"({"entry":"2"})"},
      {[] { AnalysisMgr::LuckWallet(); }, "velmo_luck_wallet", ""},
      {[] { AnalysisMgr::LuckBox(); }, "velmo_luck_box", ""},
      {[] { AnalysisMgr::LuckBalance(980); }, "velmo_luck_balance", R"({"balance":"9.80"})"},
  };
  std::vector<std::string> wantCalls;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records.clear();
    c.send();
    const std::string name = platform::Telemetry::Quote(c.name);
    const std::string payload = platform::Telemetry::Quote(c.payload);
    // One send leaves exactly two records, the host call first and the event second. The payload
    // travels as a string, so its inner quotes are escaped by the same Quote that builds the
    // expected text.
    EXPECT_EQ(records, (std::vector<std::string>{
                           "host \"method\":\"LogEvent\",\"args\":[" + name + "," + payload + "]",
                           "event \"name\":" + name + ",\"payload\":" + payload,
                       }));
    wantCalls.push_back(std::string("LogEvent(") + c.name + "," + c.payload + ")");
  }
  // The trace is checked straight after each send, but the host's calls are collected once, after
  // a frame, and must be in sending order.
  engine().RunFrame();
  EXPECT_EQ(activity->TakeCalls(), wantCalls);
}

TEST_F(AnalysisMgrTest, GameEndReadsTheRunFromTheGameManager) {
  LoadSceneWithGameManager();
  GameManager& game = *GameManager::Instance();
  game.ballDistance(412);
  game.CollectDiamondCount(9);
  game.cashBox = std::make_shared<CashBoxInfo>(1500, 3);
  // This number acts as the percentage of the box amount: 37 percent of 1500 is 555, sent as
  // "5.55".
  game.CollectCashCount(37);
  game.PlayedTime(57.9f);
  records.clear();
  AnalysisMgr::GameEnd();
  // Record 0 is the host call, and record 1 is the event whose payload is compared.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1], R"(event "name":"velmo_game_end","payload":)" +
                            platform::Telemetry::Quote(
                                R"({"distance":"412","gem":"9","money":"5.55","usedtime":"57"})"));
}

TEST_F(AnalysisMgrTest, AStartedRunSendsItsStartEventAfterTheBallIsTaken) {
  LoadSceneWithGameManager();
  const int32_t ballsBefore = PlayerData::BallCount();
  // Stays -1 if the event never comes, which cannot pass for a real count here: a fresh process
  // has 15 balls, so 14 is expected.
  int32_t ballsAtEvent = -1;
  // The listener runs while the event is being recorded, so it reads the ball count of that moment
  // rather than the one left after StartGame returns. Checking the kind skips the host record,
  // which contains the same event name.
  engine().telemetry().AddListener([&](std::string_view kind, std::string_view members) {
    if (kind == "event" && members.find("velmo_game_start") != std::string_view::npos)
      ballsAtEvent = PlayerData::BallCount();
  });
  GameManager::Instance()->StartGame();
  EXPECT_EQ(ballsAtEvent, ballsBefore - 1);
}

}  // namespace
}  // namespace velmo::test

/*
 * Drives the game manager through its phases and checks the phase it ends in, who is told and in
 * what order, and what is saved. Recording listeners append their name and the call they got to
 * heard, while the store's listener collects written keys in writes. Cases clear these lists after
 * the setup, so that only the call under test is left in them. Listeners are registered by
 * StartGame, and scene reloads and destroyed objects are given a frame before anything is checked.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/GameStateData.h"
#include "core/PhaseOrder.h"
#include "core/PlayerData.h"

namespace velmo::test {
namespace {

using State = GameManager::State;
using Strings = std::vector<std::string>;

// The trace label prints the call as a number, counted from 0 in this order, so Respawn shows as
// 4.
enum class Call { StartGame, PauseGame, ResumeGame, GameOver, Respawn };

struct PhaseCase {
  State from;
  Call call;
  State to;
  Strings heard;  // by every listener, in order
};

// Puts the manager into `from` the way the game gets there.
void Reach(GameManager& gm, State from) {
  // A freshly loaded scene already rests in Menu. Starting a run here would register the
  // listeners, and the Menu rows expect nobody to hear.
  if (from == State::Menu) return;
  gm.StartGame();
  switch (from) {
    case State::Pause: gm.PauseGame(); break;
    case State::Falling:
    case State::Finish: gm.state(from); break;  // as the ball does
    case State::GameOver: gm.GameOver(); break;
    // Playing needs nothing more, since StartGame already led there.
    default: break;
  }
}

void Perform(GameManager& gm, Call call) {
  switch (call) {
    case Call::StartGame: gm.StartGame(); break;
    case Call::PauseGame: gm.PauseGame(); break;
    case Call::ResumeGame: gm.ResumeGame(); break;
    case Call::GameOver: gm.GameOver(); break;
    case Call::Respawn: gm.Respawn(); break;
  }
}

// The ball comes before the menus in each list, and the comparison is on order as well as content.
const Strings kPlay = {"ball.IPlay", "menus.IPlay"};
const Strings kPause = {"ball.IPause", "menus.IPause"};
const Strings kUnPause = {"ball.IUnPause", "menus.IUnPause"};
const Strings kGameOver = {"ball.IGameOver", "menus.IGameOver"};
const Strings kRespawn = {"ball.IOnRespawn", "menus.IOnRespawn"};
const Strings kNone = {};

// Before the first StartGame nobody is listening yet.
const PhaseCase kPhaseCases[] = {
    {State::Menu, Call::StartGame, State::Playing, kPlay},
    {State::Menu, Call::PauseGame, State::Menu, kNone},
    {State::Menu, Call::ResumeGame, State::Playing, kNone},
    {State::Menu, Call::GameOver, State::GameOver, kNone},
    {State::Menu, Call::Respawn, State::Menu, kNone},

    {State::Playing, Call::StartGame, State::Playing, kPlay},
    {State::Playing, Call::PauseGame, State::Pause, kPause},
    {State::Playing, Call::ResumeGame, State::Playing, kUnPause},
    {State::Playing, Call::GameOver, State::GameOver, kGameOver},
    {State::Playing, Call::Respawn, State::Playing, kNone},

    {State::Pause, Call::StartGame, State::Playing, kPlay},
    {State::Pause, Call::PauseGame, State::Pause, kNone},
    {State::Pause, Call::ResumeGame, State::Playing, kUnPause},
    {State::Pause, Call::GameOver, State::GameOver, kGameOver},
    {State::Pause, Call::Respawn, State::Pause, kNone},

    {State::Falling, Call::StartGame, State::Playing, kPlay},
    {State::Falling, Call::PauseGame, State::Falling, kNone},
    {State::Falling, Call::ResumeGame, State::Playing, kUnPause},
    {State::Falling, Call::GameOver, State::GameOver, kGameOver},
    {State::Falling, Call::Respawn, State::Falling, kNone},

    {State::Finish, Call::StartGame, State::Playing, kPlay},
    {State::Finish, Call::PauseGame, State::Finish, kNone},
    {State::Finish, Call::ResumeGame, State::Playing, kUnPause},
    {State::Finish, Call::GameOver, State::GameOver, kGameOver},
    {State::Finish, Call::Respawn, State::Finish, kNone},

    {State::GameOver, Call::StartGame, State::Playing, kPlay},
    {State::GameOver, Call::PauseGame, State::GameOver, kNone},
    {State::GameOver, Call::ResumeGame, State::Playing, kUnPause},
    {State::GameOver, Call::GameOver, State::GameOver, kNone},
    {State::GameOver, Call::Respawn, State::Playing, kRespawn},
};

class GameManagerTest : public GameSceneFixture {};

TEST_F(GameManagerTest, PhaseMachineAndBroadcastOrder) {
  for (const PhaseCase& c : kPhaseCases) {
    const std::string label = std::string(GameManager::PhaseName(c.from)) + " + call " +
                              std::to_string(static_cast<int>(c.call));
    SCOPED_TRACE(label);
    // Each row begins from a reloaded scene, so listeners registered for the previous row are
    // gone. The frame lets the reload happen.
    gm().BackToMain();
    RunFrames(1);
    Reach(gm(), c.from);
    // Stops here if the setup missed its phase, since the checks below would then test another
    // row.
    ASSERT_EQ(gm().state(), c.from);
    heard.clear();

    Perform(gm(), c.call);

    EXPECT_EQ(gm().state(), c.to);
    // Telemetry has to follow the phase even in rows where no listener is told.
    EXPECT_EQ(engine().telemetry().phase(), GameManager::PhaseName(c.to));
    EXPECT_EQ(heard, c.heard);
  }
}

// The order table, not the order the scene was built in, says who hears first;
// listeners of one kind keep their scene order, and the subscribers come last.
TEST_F(GameManagerTest, ListenersHearInTheOrderOfTheirKindThenTheSubscribers) {
  static Strings* told = nullptr;
  // The initializer of a static runs only once, so the pointer is set separately to this fixture's
  // list each time the test runs.
  told = &heard;
  SubscribeToPhases(PhaseOrder::Analytics, {.runStarted = [] { told->push_back("analytics.runStarted"); }});
  // The scene is built out of order on purpose: menus first, then one listener with no order set,
  // and the ball near the end. The expected list therefore can't come from creation order.
  engine().RegisterScene(1, [this](platform::Scene& s) {
    s.CreateObject("GameManager").AddComponent<GameManager>();
    s.CreateObject("menus").AddComponent<RecordingListener>("menus", &heard).order = PhaseOrder::Menus;
    s.CreateObject("other").AddComponent<RecordingListener>("other", &heard);
    s.CreateObject("camera").AddComponent<RecordingListener>("camera", &heard).order = PhaseOrder::Camera;
    s.CreateObject("ball").AddComponent<RecordingListener>("ball", &heard).order = PhaseOrder::Ball;
    s.CreateObject("ball2").AddComponent<RecordingListener>("ball2", &heard).order = PhaseOrder::Ball;
  });
  engine().LoadScene(1);
  RunFrames(1);
  heard.clear();
  GameManager::Instance()->StartGame();
  // The list that told points to dies with this fixture, so the callback must not be left to run
  // in a later test. This stands before the check so that it happens whatever the outcome.
  SubscribeToPhases(PhaseOrder::Analytics, {});
  EXPECT_EQ(heard, (Strings{"ball.IPlay", "ball2.IPlay", "camera.IPlay", "menus.IPlay", "other.IPlay",
                            "analytics.runStarted"}));
}

TEST_F(GameManagerTest, ThrowingListenerEndsTheBroadcastAndReachesTheCaller) {
  gm().StartGame();
  // The ball throws before it records the call, which is why heard is expected to be completely
  // empty.
  listener("ball").failOn = "IPause";
  heard.clear();

  EXPECT_THROW(gm().PauseGame(), std::runtime_error);

  EXPECT_EQ(gm().state(), State::Pause);  // set before anyone was told
  EXPECT_TRUE(heard.empty()) << "menus must not hear a pause the ball failed on";
}

// The ball registers in StartGame and is gone by the time of the pause. The broadcast must pass
// over it and still reach the menus.
TEST_F(GameManagerTest, DestroyedListenerIsSkipped) {
  gm().StartGame();
  engine().scene().Destroy(*engine().scene().Find("ball"));
  RunFrames(1);
  heard.clear();

  gm().PauseGame();

  EXPECT_EQ(heard, Strings{"menus.IPause"});
}

// No run has been started, so the ball is the only entry and the menus stay silent. ResumeGame
// suits this check because it broadcasts again even when the game is already playing.
TEST_F(GameManagerTest, AddAndRemoveListenerKeepOneEntryEach) {
  RecordingListener& ball = listener("ball");
  gm().AddListener(ball);
  gm().AddListener(ball);
  gm().ResumeGame();
  EXPECT_EQ(heard, Strings{"ball.IUnPause"});

  // Removing once must be enough, which shows that the double add left a single entry, and a
  // second removal does nothing.
  gm().RemoveListener(ball);
  gm().RemoveListener(ball);
  heard.clear();
  gm().ResumeGame();
  EXPECT_TRUE(heard.empty());
}

// Implementing the interface is not enough. The refusal has to come before the listener is stored,
// so the list stays empty.
TEST_F(GameManagerTest, ListenerThatIsNoComponentIsRefused) {
  struct Loose : IListener {
    void IPlay() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IOnRespawn() override {}
    void IGameOver() override {}
  } loose;
  EXPECT_THROW(gm().AddListener(loose), std::invalid_argument);
  EXPECT_TRUE(gm().listeners.empty());
}

TEST_F(GameManagerTest, GameOverTwiceTellsOnceAndComparesOnce) {
  gm().StartGame();
  gm().ballDistance(40);
  gm().GameOverDelay(1.0f);
  // At 60 frames a second, 59 frames are about 0.98 s and the two that follow make about 1.02 s,
  // so the one-second delay ends between the two checks.
  RunFrames(59);
  EXPECT_EQ(gm().state(), State::Playing) << "GameOver came before its second was up";
  heard.clear();

  RunFrames(2);
  ASSERT_EQ(gm().state(), State::GameOver);
  // A second GameOver that compared again would store 90. The best must stay at the 40 of the
  // first.
  gm().ballDistance(90);
  gm().GameOver();

  EXPECT_EQ(heard, kGameOver);
  EXPECT_EQ(PlayerData::BestDistance(), 40);
}

struct BestCase {
  // Empty means the key is absent from the store, which reads as a best of 0.
  std::optional<int> stored;
  int distance;
  int best;
  bool written;
};

// A missing record counts as 0, so a distance of 0 writes nothing and 1 does. Equal distances
// write nothing either.
TEST_F(GameManagerTest, BestDistanceOnlyWhenStrictlyGreater) {
  const BestCase cases[] = {
      {std::nullopt, 0, 0, false}, {std::nullopt, 1, 1, true}, {100, 100, 100, false},
      {100, 101, 101, true},       {100, 50, 100, false},
  };
  for (const BestCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored.value_or(-1)) + " vs " + std::to_string(c.distance));
    store().DeleteKey("BestDistance");
    if (c.stored) store().SetInt("BestDistance", *c.stored);
    gm().BackToMain();
    RunFrames(1);
    gm().StartGame();
    gm().ballDistance(c.distance);
    // Storing the old best above was itself recorded as a write, so the list is cleared just
    // before the call that counts.
    writes.clear();

    gm().GameOver();

    EXPECT_EQ(PlayerData::BestDistance(), c.best);
    // Counting writes also catches a save of an unchanged value, which reading the best back would
    // not reveal.
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "BestDistance"), c.written ? 1 : 0);
  }
}

struct ReloadCase {
  const char* name;
  void (GameManager::*reload)();
  State after;
  int ballsAfter;
};

// Each started run takes one ball: the first leaves 14. ReStartGame begins another at once and
// leaves 13, while BackToMain waits in the menu with 14.
TEST_F(GameManagerTest, ReloadCountsLevelsAndRestartStartsARunAtOnce) {
  const ReloadCase cases[] = {
      {"ReStartGame", &GameManager::ReStartGame, State::Playing, 13},
      {"BackToMain", &GameManager::BackToMain, State::Menu, 14},
  };
  for (const ReloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new process sets the level index back to 1 for the second case. The ball count lives in
    // the store file, which survives, so it is deleted separately.
    Reopen();
    store().DeleteKey("BallCount");
    LoadGameScene();
    ASSERT_EQ(GameStateData::curLevelIndex, 1);
    gm().StartGame();
    gm().GameOverDelay(1.0f);  // pending when the scene goes
    ASSERT_EQ(PlayerData::BallCount(), 14);

    (gm().*c.reload)();
    RunFrames(1);

    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameStateData::curLevelIndex, 2);
    EXPECT_EQ(gm().state(), c.after);
    EXPECT_EQ(PlayerData::BallCount(), c.ballsAfter);
    if (c.after == State::Playing) {
      ASSERT_NE(gm().cashBox, nullptr) << "a run that starts at once rolls its cash box";
      EXPECT_EQ(heard.back(), "menus.IPlay");
    }
    // 90 frames are 1.5 s, well past the one-second delay that was pending when the old scene
    // went.
    RunFrames(90);
    EXPECT_EQ(gm().state(), c.after) << "the old scene's delayed GameOver must not reach the new one";
    EXPECT_EQ(gm().engine().targetFrameRate, 60);
    EXPECT_EQ(gm().engine().sleepTimeout, -1);
  }
}

TEST_F(GameManagerTest, MasterObjectIsMadeOncePerProcess) {
  EXPECT_EQ(masterCount(), 1);
  EXPECT_TRUE(GameManager::inited);
  for (int i = 0; i < 3; ++i) {
    gm().BackToMain();
    RunFrames(1);
  }
  EXPECT_EQ(masterCount(), 1) << "later loads keep the first master and make no other";
  // The first load counts as 1 and the three reloads make it 4, so the scene really was loaded
  // each time the master was kept.
  EXPECT_EQ(GameStateData::curLevelIndex, 4);

  Reopen();
  LoadGameScene();
  EXPECT_EQ(masterCount(), 1) << "a new process makes its own";
}

// Before a roll the record is a null pointer, and the readers must answer -1 and false without
// touching it.
TEST_F(GameManagerTest, ReadsNoBoxBeforeTheFirstRoll) {
  EXPECT_EQ(gm().cashBox, nullptr);
  EXPECT_EQ(gm().CashBoxIndex(), -1);
  EXPECT_EQ(gm().CashRewardCount(), -1);
  EXPECT_FALSE(gm().ExistCashBox());
}

// Delayed calls are looked up by name, so a misspelt name can't be caught when building and has to
// throw when it is called.
TEST_F(GameManagerTest, UnknownDelayedCallIsReportedNotIgnored) {
  EXPECT_THROW(gm().CallNamed("NoSuchCall"), std::runtime_error);
}

}  // namespace
}  // namespace velmo::test

/*
 * Pins down how GameStateData keeps its process-wide values: a status that PlayerData puts in the
 * store, subscribers told when that status changes, and version texts shared between threads. The
 * tests go through the static accessors, then look at the store, the log of written keys or what
 * the subscribers recorded. One order matters throughout: a report is compared with the stored
 * status, saved, and only then announced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "CoreTestProcess.h"
#include "core/GameStateData.h"
#include "core/PlayerData.h"

namespace velmo::test {
namespace {

class GameStateDataTest : public CoreTestProcess {};

TEST_F(GameStateDataTest, FreshProcessValues) {
  EXPECT_EQ(GameStateData::AfStatus(), AFStatus::Organic);
  EXPECT_FALSE(GameStateData::IsNonOrganic());
  EXPECT_EQ(GameStateData::VersionName(), "0.5");
  EXPECT_EQ(GameStateData::VersionCode(), "2");
  EXPECT_EQ(GameStateData::AndroidID(), "");
  EXPECT_FALSE(GameStateData::restartAndStartGameImmediately);
  EXPECT_EQ(GameStateData::curLevelIndex, 0);
}

struct StatusCase {
  int32_t stored;
  AFStatus reported;
  int notifications;
  bool nonOrganic;
};

// A report counts as a change against the stored number, not against the previous report. With 0
// stored, NonOrganic is saved and announced once; with 1 stored, the same report neither writes
// nor notifies.
TEST_F(GameStateDataTest, StatusReportsNotifyOnlyOnAChange) {
  const StatusCase cases[] = {
      {0, AFStatus::NonOrganic, 1, true},
      {1, AFStatus::NonOrganic, 0, true},
      {1, AFStatus::Error, 1, false},
      {0, AFStatus::Organic, 0, false},
      {-1, AFStatus::Organic, 1, false},
      {0, static_cast<AFStatus>(7), 1, false},  // unknown values are kept, and count as organic
  };
  std::vector<std::string> told;
  GameStateData::OnAFStatusChanged.Add([&] { told.push_back("first"); });
  GameStateData::OnAFStatusChanged.Add([&] { told.push_back("second"); });
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(static_cast<int>(c.reported)));
    // Writing the key directly sets the starting status without going through the setter. Both
    // logs are cleared afterwards so that only the report below is counted.
    store().SetInt("AFStatus", c.stored);
    told.clear();
    writes.clear();

    GameStateData::AfStatus(c.reported);

    EXPECT_EQ(PlayerData::AFStatus(), static_cast<int32_t>(c.reported));
    EXPECT_EQ(GameStateData::IsNonOrganic(), c.nonOrganic);
    // Two subscribers are registered, so one notification leaves two entries and none leaves zero.
    EXPECT_EQ(told.size(), 2u * c.notifications);
    if (c.notifications) {
      EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
    }
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "AFStatus"), c.notifications)
        << "a repeated report writes nothing";
  }
}

TEST_F(GameStateDataTest, StatusIsStoredAcrossRestarts) {
  GameStateData::AfStatus(AFStatus::NonOrganic);
  Reopen();
  EXPECT_TRUE(GameStateData::IsNonOrganic());
}

TEST_F(GameStateDataTest, SubscribersThatLeaveAreNotCalledAgain) {
  Multicast& changed = GameStateData::OnAFStatusChanged;
  std::vector<std::string> told;
  Multicast::Subscription second = 0;
  Multicast::Subscription self = 0;
  // Both ids are captured by reference because they get their values only after this lambda
  // exists. The first report removes this subscriber and "second" while the round is still
  // running, so "second" is skipped at once and "third" is still reached. The second report then
  // finds "third" alone.
  self = changed.Add([&] {
    told.push_back("first, leaving");
    changed.Remove(self);
    changed.Remove(second);  // a screen that goes with another
  });
  second = changed.Add([&] { told.push_back("second"); });
  changed.Add([&] { told.push_back("third"); });

  GameStateData::AfStatus(AFStatus::NonOrganic);
  GameStateData::AfStatus(AFStatus::Organic);

  EXPECT_EQ(told, (std::vector<std::string>{"first, leaving", "third", "third"}));
}

// The exception reaches the caller and cuts the round short, but the new status has been saved by
// then and is not rolled back.
TEST_F(GameStateDataTest, ThrowingSubscriberStopsTheNotificationAfterTheStatusIsStored) {
  std::vector<std::string> told;
  GameStateData::OnAFStatusChanged.Add([] { throw std::runtime_error("menu gone"); });
  GameStateData::OnAFStatusChanged.Add([&] { told.push_back("after"); });

  EXPECT_THROW(GameStateData::AfStatus(AFStatus::NonOrganic), std::runtime_error);

  EXPECT_TRUE(GameStateData::IsNonOrganic());
  EXPECT_TRUE(told.empty());
}

TEST_F(GameStateDataTest, VersionTextsReadWholeWhileAnotherThreadWrites) {
  const std::string a(64, 'a');
  const std::string b(64, 'b');
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) GameStateData::VersionName(i % 2 ? a : b);
    done = true;
  });
  int torn = 0;
  // The starting text "0.5" is a valid read too, since this loop may run before the writer's first
  // assignment.
  while (!done)
    if (std::string v = GameStateData::VersionName(); v != a && v != b && v != "0.5") ++torn;
  writer.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace velmo::test

// What the store does with a file it cannot simply open and write: everything
// that is not positively broken is kept as it is, byte for byte.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace velmo::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;

// Works on a plain SQLite connection of its own, past the store, to shape the file while no store
// has it open. The ASSERT leaves just this helper when the open fails; the test that called it
// goes on.
void Exec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
  // msg stays null when the statement succeeds, and sqlite3_free does nothing with null, so no
  // check is needed here.
  sqlite3_free(msg);
  sqlite3_close(db);
}

// Every name in the folder that is not the store's own.
std::vector<std::string> Strangers(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string n = e.path().filename().string();
    // Matches on ".broken-" alone: prefs.db.lock, prefs.db-wal or a folder a test made itself are
    // passed over. An empty result therefore says that no file was put aside under such a name.
    if (n.find(".broken-") != std::string::npos) names.push_back(n);
  }
  return names;
}

// Common ground of the tests below: a temporary folder, the path of a settings file not yet made,
// and a log whose messages are kept. GoogleTest builds a new fixture for each test and each
// parameter, so no file or message carries over from one to the next.
class PrefsOpenRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.AddSink([this](LogLevel level, std::string_view text) {
      // The text arrives as a view, so it is copied into a string that can still be read after the
      // logging call has returned.
      if (level >= LogLevel::Warning) said.emplace_back(text);
    });
  }
  // A store after one run of the game.
  void WriteGoodStore() {
    // Neither EndFrame nor Sync is called: the store's destruction at the end of this function is
    // what puts the three values on disk. Later tests count on that and on the values themselves,
    // above all Diamond = 193.
    PrefsStore store(file, log);
    store.SetInt("Diamond", 193);
    store.SetInt("BallCount", 14);
    store.SetInt("BestDistance", 392);
  }
  // Looks for part anywhere inside a kept message, so a test can name the cause without fixing the
  // wording around it.
  bool Said(const std::string& part) const {
    for (const auto& s : said)
      if (s.find(part) != std::string::npos) return true;
    return false;
  }

  // The order of these members matters: file is initialised from dir, so dir has to be declared
  // before it.
  TempDir dir;
  std::string file = dir.File("prefs.db");
  Log log;
  std::vector<std::string> said;
};

// One way of altering a good store's file or its side files so that the store may still read but
// must not write. make runs after the good store has been closed and gets the path of the main
// file.
struct KeptCase {
  const char* name;
  std::function<void(const std::string& file)> make;
  const char* named;    // in the read-only reason and the log
  bool valuesReadable;  // the stored values are the store's values
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of KeptCase;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

// The base fixture derives from Test, not TestWithParam, so the parameter comes in through
// WithParamInterface.
class PrefsKeptFileTest : public PrefsOpenRulesTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(PrefsKeptFileTest, IsPlayedOnReadOnlyAndLeftByteForByte) {
  WriteGoodStore();
  GetParam().make(file);
  // Read after make has run, so the case's own alteration is part of what must stay the same.
  const std::string bytes = ReadFileBytes(file);
  {
    PrefsStore store(file, log);
    EXPECT_TRUE(store.setAsidePath().empty());
    EXPECT_NE(store.readOnlyReason().find(GetParam().named), std::string::npos) << store.readOnlyReason();
    EXPECT_EQ(store.GetInt("Diamond", -1), GetParam().valuesReadable ? 193 : -1);
    // A set, a deletion, the end of a frame and a Sync give the store its usual occasions to
    // write. The change must show in memory, while allSaved has to admit that it did not reach the
    // file.
    store.SetInt("BestDistance", 1130);
    store.DeleteKey("BallCount");
    store.EndFrame();
    store.Sync();
    EXPECT_EQ(store.GetInt("BestDistance"), 1130) << "the run goes on with its values in memory";
    EXPECT_FALSE(store.allSaved());
  }
  // Compared with == inside EXPECT_TRUE so that a failure prints the short message rather than two
  // whole database files. The store has been destroyed by now, so a write made on closing would
  // show too.
  EXPECT_TRUE(ReadFileBytes(file) == bytes) << "the file was changed";
  EXPECT_TRUE(Strangers(dir).empty());
  EXPECT_TRUE(Said(GetParam().named)) << "nothing in the log names " << GetParam().named;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsKeptFileTest,
    ::testing::Values(
        KeptCase{"Trigger",
                 [](const std::string& f) {
                   // The trigger empties the table on any UPDATE of prefs, so a store that updated
                   // a row here would lose all the player's values.
                   Exec(f, "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END;");
                 },
                 "trigger wipe", true},
        KeptCase{"View", [](const std::string& f) { Exec(f, "CREATE VIEW rich AS SELECT * FROM prefs"); }, "view rich",
                 true},
        KeptCase{"OtherTable", [](const std::string& f) { Exec(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); },
                 "table scores", true},
        KeptCase{"OtherColumns",
                 [](const std::string& f) {
                   // The good store's file already has a prefs table, so it must go before another
                   // can be created. Its values go with it, which is why this case expects Diamond
                   // to read as the default -1.
                   fs::remove(f);
                   Exec(f, "CREATE TABLE prefs(k TEXT, v TEXT)");
                 },
                 "table prefs with columns k, v", false},
        KeptCase{"LogIsADirectory", [](const std::string& f) { fs::create_directory(f + "-wal"); }, "-wal is a directory",
                 true},
        KeptCase{"LogIsAFifo", [](const std::string& f) { mkfifo((f + "-wal").c_str(), 0644); }, "-wal is a FIFO",
                 true},
        KeptCase{"LockIsADirectory",
                 [](const std::string& f) {
                   // Takes away a lock file left by the good store, whose name the directory
                   // needs; fs::remove just returns false if there is none.
                   fs::remove(f + ".lock");
                   fs::create_directory(f + ".lock");
                 },
                 ".lock: Is a directory", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  // Makes the thing at path; false when this machine does not allow it.
  std::function<bool(const std::string& path, const TempDir& dir)> make;
  const char* named;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PrefsRefusedPathTest : public PrefsOpenRulesTest, public ::testing::WithParamInterface<RefusedCase> {};

// Opening a FIFO would block, and renaming a device or folder would take it from whoever uses it.
TEST_P(PrefsRefusedPathTest, IsRefusedUntouchedWithItsKindNamed) {
  if (!GetParam().make(file, dir)) GTEST_SKIP() << "cannot make " << GetParam().named << " here (needs root)";
  // lstat looks at the path itself and does not follow a link, so in the link case it is the link
  // that is compared before and after, although the message names the kind of its target.
  struct stat before {};
  ASSERT_EQ(lstat(file.c_str(), &before), 0);
  try {
    PrefsStore store(file, log);
    FAIL() << "a store was opened on " << GetParam().named;
  } catch (const PrefsRefused& e) {
    EXPECT_EQ(e.reason(), PrefsRefused::Reason::NotAFile);
    EXPECT_NE(std::string(e.what()).find(file + " is " + GetParam().named), std::string::npos) << e.what();
  }
  struct stat after {};
  ASSERT_EQ(lstat(file.c_str(), &after), 0);
  // The same mode and inode number show that the thing was neither replaced nor renamed away and
  // made anew.
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_TRUE(Strangers(dir).empty());
  EXPECT_FALSE(fs::exists(file + ".lock")) << "refused before anything was made";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PrefsRefusedPathTest,
    ::testing::Values(
        RefusedCase{"Directory", [](const std::string& p, const TempDir&) { return fs::create_directory(p); },
                    "a directory"},
        RefusedCase{"Fifo", [](const std::string& p, const TempDir&) { return mkfifo(p.c_str(), 0644) == 0; },
                    "a FIFO"},
        RefusedCase{
            "CharacterDevice",
            [](const std::string& p, const TempDir&) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
            "a character device"},
        RefusedCase{"LinkToADirectory",
                    [](const std::string& p, const TempDir& d) {
                      // The target lies in the same temporary folder, so it is removed with it,
                      // and its name does not count among the strangers.
                      fs::create_directory(d.File("elsewhere"));
                      fs::create_symlink(d.File("elsewhere"), p);
                      return true;
                    },
                    "a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsOpenRulesTest, SecondStoreOnOneFileIsRefusedWhileTheFirstIsOpen) {
  WriteGoodStore();
  {
    PrefsStore first(file, log);
    try {
      // Both stores live in this one process, so the refusal must not depend on the other holder
      // being a separate process.
      PrefsStore second(file, log);
      FAIL() << "two stores were open on one file";
    } catch (const PrefsRefused& e) {
      EXPECT_EQ(e.reason(), PrefsRefused::Reason::InUse);
      EXPECT_NE(std::string(e.what()).find("another copy of the game"), std::string::npos) << e.what();
    }
    // Written after the refusal, to show that the failed second open took neither the file nor the
    // lock from the first store.
    first.SetInt("BestDistance", 1130);
  }
  PrefsStore after(file, log);
  EXPECT_EQ(after.GetInt("BestDistance"), 1130);
  EXPECT_EQ(after.GetInt("Diamond"), 193);
}

// Another process's connection holding the file, in each journal mode.
struct Holder {
  const char* name;
  const char* setup;  // run once on the good store, before the hold
  const char* hold;   // the statement that takes the lock
};

// In WAL mode BEGIN EXCLUSIVE alone would still let others read, so the second holder adds
// exclusive locking mode, which keeps the file locks past COMMIT until the connection closes. Its
// UPDATE matches no row and changes no value.
const Holder kHolders[] = {
    {"rollback journal, BEGIN EXCLUSIVE", "PRAGMA journal_mode=DELETE", "BEGIN EXCLUSIVE"},
    {"WAL, exclusive locking mode", "PRAGMA journal_mode=WAL",
     "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value WHERE 0; COMMIT"},
};

// Holds the file for `ms` on its own thread, then commits a change of its own.
std::thread HoldFor(const std::string& file, const Holder& h, int ms, std::atomic<bool>* holding,
                    std::atomic<int>* commitRc) {
  // The captures copy file and h themselves but just the pointers to the two atomics, so the
  // caller must keep those alive until it has joined the thread.
  return std::thread([=] {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, h.setup, nullptr, nullptr, nullptr);
    sqlite3_exec(db, h.hold, nullptr, nullptr, nullptr);
    // Raised after the hold statement has run, so a caller spinning on it does not open its store
    // ahead of the lock.
    holding->store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    // The rollback holder is still inside its transaction and has to COMMIT; the WAL holder has
    // ended its own, so its INSERT commits by itself. The choice rests on the exact text of hold,
    // so a changed statement in kHolders needs a change here.
    if (std::string(h.hold) == "BEGIN EXCLUSIVE")
      *commitRc = sqlite3_exec(db, "INSERT INTO prefs VALUES('Other', 0, 1); COMMIT", nullptr, nullptr, nullptr);
    else
      *commitRc = sqlite3_exec(db, "INSERT INTO prefs VALUES('Other', 0, 1)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
}

TEST_F(PrefsOpenRulesTest, ShortHoldByAnotherProcessIsWaitedOutAndItsCommitStands) {
  for (const Holder& h : kHolders) {
    SCOPED_TRACE(h.name);
    // The second round needs a new file: the first one left the row Other in it, which would make
    // the check for the holder's commit pass on old data.
    fs::remove(file);
    WriteGoodStore();
    std::atomic<bool> holding{false};
    // Starts at -1, which is not SQLITE_OK, so the check after the join passes only if the
    // holder's commit really ran and succeeded.
    std::atomic<int> rc{-1};
    std::thread other = HoldFor(file, h, 2500, &holding, &rc);
    while (!holding) std::this_thread::yield();
    {
      PrefsStore store(file, log);
      EXPECT_TRUE(store.setAsidePath().empty());
      EXPECT_EQ(store.GetInt("Diamond"), 193);
      EXPECT_EQ(store.GetInt("Other"), 1) << "the other process committed before the store read";
      EXPECT_TRUE(store.readOnlyReason().empty()) << store.readOnlyReason();
      store.SetInt("Diamond", 200);
    }
    other.join();
    EXPECT_EQ(rc, SQLITE_OK);
    EXPECT_EQ(PrefsStore(file, log).GetInt("Diamond"), 200);
  }
}

TEST_F(PrefsOpenRulesTest, LongHoldByAnotherProcessRefusesTheStoreAndRenamesNothing) {
  WriteGoodStore();
  std::atomic<bool> holding{false};
  std::atomic<int> rc{-1};
  // The hold outlasts the store's patience: the constructor must give up after at least 4 seconds,
  // yet before the 7 seconds are over, or it would open the file and fail the test.
  std::thread other = HoldFor(file, kHolders[0], 7000, &holding, &rc);
  while (!holding) std::this_thread::yield();
  const auto start = std::chrono::steady_clock::now();
  try {
    PrefsStore store(file, log);
    // Not FAIL, which would return from the test with the thread unjoined; destroying a joinable
    // std::thread ends the process.
    ADD_FAILURE() << "the store opened a file another process held";
  } catch (const PrefsRefused& e) {
    EXPECT_EQ(e.reason(), PrefsRefused::Reason::InUse);
    EXPECT_NE(std::string(e.what()).find("locked by another process"), std::string::npos) << e.what();
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << "gave up without waiting";
  other.join();
  EXPECT_EQ(rc, SQLITE_OK) << "the other process's commit failed";
  EXPECT_TRUE(Strangers(dir).empty());
  PrefsStore after(file, log);
  EXPECT_EQ(after.GetInt("Diamond"), 193);
  EXPECT_EQ(after.GetInt("Other"), 1);
}

// A commit kept out by another process's lock is tried again at the end of the
// run, and the answer is what is finally on disk.
TEST_F(PrefsOpenRulesTest, SaveBeforeExitOutwaitsALockThatGoesAway) {
  auto store = std::make_unique<PrefsStore>(file, log);
  store->SetInt("Diamond", 193);
  store->Sync();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("Diamond", 412);
  store->Sync();
  // The first try must have failed for the wait below to mean anything. As an ASSERT it has to
  // stand before the thread starts, since returning with the thread unjoined would end the
  // process.
  ASSERT_FALSE(store->allSaved());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  });
  // The lock goes after about 2.5 seconds, well inside the 8 allowed, so a later try has time to
  // succeed. The answer true is checked against the file below.
  EXPECT_TRUE(store->SaveBeforeExit(std::chrono::seconds(8)));
  release.join();
  sqlite3_close(other);
  // A second store on an open file is refused, so this one has to go before the value is read
  // back.
  store.reset();
  EXPECT_EQ(PrefsStore(file, log).GetInt("Diamond"), 412);
}

// Once frame n has ended, every change of frame n - kMaxLagFrames or older is
// on disk, so a crash never costs more than that many frames.
TEST_F(PrefsOpenRulesTest, FrameWaitsForAWriterThatFallsTooFarBehind) {
  auto store = std::make_unique<PrefsStore>(file, log);
  store->Sync();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes the write lock, so the writer's commit cannot go through until the ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("Diamond", 1);
  store->EndFrame();  // frame 1
  // With a limit of L frames, the end of frame L asks only for frames 0 and older, and there are
  // none. Frames 1 to L must therefore end with nothing committed, and nothing lets go of the lock
  // during this loop.
  for (uint64_t f = 2; f <= PrefsStore::kMaxLagFrames; ++f) store->EndFrame();
  EXPECT_EQ(store->committedBatches(), 0u) << "the writer is held by the other connection";
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  });
  // This is frame L + 1, which asks for frame 1, so the call has to block until the other thread
  // rolls back and the writer has committed.
  store->EndFrame();
  EXPECT_EQ(store->committedBatches(), 1u)
      << "frame " << PrefsStore::kMaxLagFrames + 1 << " ended before frame 1's change was on disk";
  release.join();
  sqlite3_close(other);
}

}  // namespace
}  // namespace velmo::platform

/*
 * Drives the settings store through its public calls on a real SQLite file in a temporary folder,
 * then mostly opens a new store on that file to see what was kept. Values go in by the setters,
 * frames or a Sync hand them to the writer, and destroying the store writes what is left. Some
 * tests add a plain SQLite connection, to hold a lock that makes a commit fail or to plant and
 * inspect a row. One store has to be destroyed before the next opens on the same file, hence the
 * inner scopes and the calls to reset.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace velmo::platform {
namespace {

using test::TempDir;

class PrefsStoreTest : public ::testing::Test {
 protected:
  // Each call makes a new store on the same file and log, so calling it again after the last store
  // is gone stands for the next run of the game.
  std::unique_ptr<PrefsStore> Open() { return std::make_unique<PrefsStore>(file, log); }

  TempDir dir;
  std::string file = dir.File("prefs.db");
  Log log;
};

TEST_F(PrefsStoreTest, TypedValuesSurviveAReopen) {
  // Picked for what storage tends to spoil: the ends of the int range, floats with no short
  // decimal form, an empty string, quotes that would break out of SQL text, and a zero byte, kept
  // by giving the string its length of 3.
  const std::vector<std::pair<std::string, PrefsValue>> cases = {
      {"Diamond", int32_t{100}},
      {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()},
      {"sensitivity", 5.0f},
      {"tiny", -1.17549435e-38f},
      {"third", 1.0f / 3.0f},
      {"empty", std::string()},
      {"LastLoginTime", std::string("2026-12-23 07:15:00")},
      {"quoted", std::string("it's \"quoted\"'); DROP TABLE prefs; --")},
      {"key with 'quote'; DROP TABLE prefs", std::string("ünïcødé ✓")},
      {"nul", std::string("a\0b", 3)},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : cases) {
      // Picks the setter by the type the variant holds. The key is captured as k = key because
      // C++17 lambdas cannot capture a structured binding by name.
      std::visit(
          [&, k = key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) store->SetInt(k, v);
            else if constexpr (std::is_same_v<T, float>) store->SetFloat(k, v);
            else store->SetString(k, v);
          },
          value);
    }
    store->EndFrame();
  }
  auto store = Open();
  EXPECT_TRUE(store->setAsidePath().empty());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(store->Get(key).has_value());
    // Variants are equal only if they hold the same type as well as the same value, so an int that
    // came back as a float would fail here.
    EXPECT_EQ(*store->Get(key), value);
  }
}

// SQLite turns a NaN into NULL; stored as such it would fail the whole
// batch's commit, every retry, and take the other values of the batch with it.
TEST_F(PrefsStoreTest, NonFiniteFloatsSurviveAReopenAndHoldNoOtherValueUp) {
  const std::vector<std::pair<std::string, float>> cases = {
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"negative nan", -std::numeric_limits<float>::quiet_NaN()},
      {"inf", std::numeric_limits<float>::infinity()},
      {"-inf", -std::numeric_limits<float>::infinity()},
  };
  {
    auto store = Open();
    // No frame ends between these calls and the Sync, so the odd floats and Diamond go to disk
    // together, and one value that could not be stored would hold Diamond back.
    for (const auto& [key, value] : cases) store->SetFloat(key, value);
    store->SetInt("Diamond", 193);
    store->Sync();
    EXPECT_TRUE(store->allSaved());
  }
  EXPECT_EQ(log.errorCount(), 0u);
  auto store = Open();
  EXPECT_EQ(store->GetInt("Diamond"), 193);
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(store->HasKey(key));
    // The default 0 equals none of the cases, so a value read as the default cannot pass for a
    // stored one.
    const float got = store->GetFloat(key, 0);
    // NaN is unequal even to itself, so it needs isnan; the sign of a NaN is not checked.
    if (std::isnan(value)) EXPECT_TRUE(std::isnan(got)) << got;
    else EXPECT_EQ(got, value);
  }
}

TEST_F(PrefsStoreTest, LatestValueAndDeletionsOfAFrameAreWhatIsStored) {
  {
    auto store = Open();
    store->SetInt("kept", 1);
    store->SetInt("gone", 1);
    store->SetInt("back", 1);
    store->EndFrame();
    // The second frame overwrites what the first one stored: kept changes value and then type,
    // gone is deleted, back is deleted and set again, and never comes and goes within the frame.
    // No EndFrame follows, so closing the store has to save all this.
    store->SetInt("kept", 2);
    store->SetString("kept", "two");
    store->DeleteKey("gone");
    store->DeleteKey("back");
    store->SetFloat("back", 3.5f);
    store->SetInt("never", 4);
    store->DeleteKey("never");
    // Asked before the frame has ended: reads follow the changes at once, not what is on disk.
    EXPECT_FALSE(store->HasKey("gone"));
  }
  auto store = Open();
  EXPECT_EQ(store->GetString("kept", ""), "two");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetFloat("back"), 3.5f);
  EXPECT_FALSE(store->HasKey("never"));
}

TEST_F(PrefsStoreTest, NegativeZeroReplacesZero) {
  {
    auto store = Open();
    store->SetFloat("f", 0.0f);
    store->EndFrame();
    // 0.0f == -0.0f is true, so a store that used == to skip unchanged values would drop this
    // write.
    store->SetFloat("f", -0.0f);
  }
  // signbit tells the two zeros apart. The default 1 is positive, so a missing key fails as well.
  EXPECT_TRUE(std::signbit(Open()->GetFloat("f", 1)));
}

// A reader keeps what it read while the revision stays: every kind of write
// moves it, and a store opened later never starts at one an earlier had.
TEST_F(PrefsStoreTest, EveryWriteMovesTheRevisionToOneNoStoreHadBefore) {
  struct Case {
    const char* what;
    void (*write)(PrefsStore&);
  } cases[] = {
      {"a new int", [](PrefsStore& s) { s.SetInt("Fresh", 1); }},
      {"the same int again", [](PrefsStore& s) { s.SetInt("Diamond", 100); }},
      {"a float", [](PrefsStore& s) { s.SetFloat("Volume", 0.5f); }},
      {"a string", [](PrefsStore& s) { s.SetString("Name", "x"); }},
      {"a deletion", [](PrefsStore& s) { s.DeleteKey("Diamond"); }},
  };
  std::vector<uint64_t> seen;
  // Each round destroys its store and the next opens another on the same file, so the revisions
  // are compared across stores as well as within one.
  for (const Case& c : cases) {
    auto store = Open();
    store->SetInt("Diamond", 100);
    // Taken after the first SetInt, so the read and the end of the frame below are all that could
    // move it before the case's own write.
    const uint64_t before = store->revision();
    (void)store->GetInt("Diamond");
    store->EndFrame();
    EXPECT_EQ(store->revision(), before) << c.what << ": reads and the end of a frame leave it";
    c.write(*store);
    EXPECT_NE(store->revision(), before) << c.what;
    // Covers the revisions seen before and after the write in all earlier rounds: had the first
    // round seen 5 and 6, the second could show neither at this point.
    for (uint64_t r : seen) EXPECT_NE(before, r) << c.what << ": a later store starts at an unused revision";
    seen.push_back(before);
    seen.push_back(store->revision());
  }
}

TEST_F(PrefsStoreTest, ReadsOfAnotherTypeOrAnAbsentKeyGiveTheDefault) {
  auto store = Open();
  store->SetInt("i", 7);
  store->SetFloat("f", 2.5f);
  store->SetString("s", "text");
  const std::string def = "default";
  // Types are not converted: the int 7 read as a float gives the default -1, not 7.
  EXPECT_EQ(store->GetFloat("i", -1), -1);
  EXPECT_EQ(store->GetString("i", def), def);
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", def), def);
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1), -1);
  EXPECT_EQ(store->GetInt("absent", 15), 15);
  // Compares addresses: for an absent key GetString returns a reference to the caller's own
  // default, not a copy, so that default must outlive the use of the result.
  EXPECT_EQ(&store->GetString("absent", def), &def);
  EXPECT_FALSE(store->Get("absent").has_value());
  // The same key rewritten with another type reads as the new type only.
  store->SetFloat("i", 1.5f);
  EXPECT_EQ(store->GetInt("i", -1), -1);
  EXPECT_EQ(store->GetFloat("i"), 1.5f);
}

TEST_F(PrefsStoreTest, ListenerSeesEverySetInOrderButNoDeletes) {
  auto store = Open();
  std::vector<std::pair<std::string, PrefsValue>> seen;
  store->SetWriteListener([&](std::string_view key, const PrefsValue& v) { seen.emplace_back(key, v); });
  store->SetInt("BallCount", 14);
  // The same value again must still reach the listener, although it gives the writer nothing to
  // store.
  store->SetInt("BallCount", 14);
  store->SetFloat("sensitivity", 4.5f);
  store->DeleteKey("BallCount");
  store->SetString("LastLoginTime", "now");
  const std::vector<std::pair<std::string, PrefsValue>> want = {
      {"BallCount", int32_t{14}}, {"BallCount", int32_t{14}}, {"sensitivity", 4.5f}, {"LastLoginTime", std::string("now")}};
  EXPECT_EQ(seen, want);
}

TEST_F(PrefsStoreTest, OnlyFramesWithChangesAreBatches) {
  auto store = Open();
  store->EndFrame();
  store->SetInt("a", 1);
  store->EndFrame();
  store->EndFrame();
  store->SetInt("a", 1);  // unchanged value: nothing to write
  store->EndFrame();
  store->SetInt("a", 2);
  store->DeleteKey("missing");
  store->EndFrame();
  store->Sync();
  // Of the five frames the first and third are empty and the fourth sets a to the 1 it already
  // has. That leaves the second, with a = 1, and the fifth, with a = 2, so 2 batches; deleting the
  // missing key adds none.
  EXPECT_EQ(store->committedBatches(), 2u);
  // Sync leaves the log empty: everything is in the main file.
  EXPECT_EQ(std::filesystem::file_size(file + "-wal"), 0u);
}

TEST_F(PrefsStoreTest, CreatesMissingFoldersAndFailsWhereNoneCanBeMade) {
  const std::string nested = dir.File("a/b/prefs.db");
  {
    PrefsStore store(nested, log);
    store.SetInt("x", 1);
  }
  EXPECT_EQ(PrefsStore(nested, log).GetInt("x"), 1);

  // A regular file stands where a folder would be needed, so the path below it cannot be made. The
  // temporary stream closes at the end of this statement, so the file exists before the store is
  // tried.
  std::ofstream(dir.File("plain")) << "not a folder";
  try {
    PrefsStore store(dir.File("plain/prefs.db"), log);
    FAIL() << "a store under a regular file was made";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(dir.File("plain")), std::string::npos) << e.what();
  }
}

// A commit that fails (here: another process holds the write lock) is logged,
// kept, and retried by the next Sync; nothing is lost.
TEST_F(PrefsStoreTest, FailedCommitIsReportedAndRetried) {
  std::vector<std::string> errors;
  log.AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  auto store = Open();
  store->SetInt("first", 1);
  store->Sync();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("blocked", 2);
  store->Sync();
  // Still 1, from the Sync of first: the blocked batch must not count as committed.
  EXPECT_EQ(store->committedBatches(), 1u);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("cannot save settings"), std::string::npos) << errors[0];
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Nothing was set since the failed try, so this Sync has just the kept batch to write, and the
  // count goes from 1 to 2.
  store->Sync();
  EXPECT_EQ(store->committedBatches(), 2u);
  store.reset();
  EXPECT_EQ(Open()->GetInt("blocked"), 2);
}

// Whoever ends the process asks this after the last Sync, to tell a lost write from a saved one.
TEST_F(PrefsStoreTest, AllSavedOnlyOnceEveryChangeIsCommitted) {
  auto store = Open();
  EXPECT_TRUE(store->allSaved());
  store->SetInt("first", 1);
  EXPECT_FALSE(store->allSaved()) << "a change not yet handed to the writer";
  store->Sync();
  EXPECT_TRUE(store->allSaved());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("blocked", 2);
  store->Sync();
  EXPECT_FALSE(store->allSaved()) << "the commit failed";
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->Sync();
  EXPECT_TRUE(store->allSaved()) << "the retry went through";
}

// A row whose value does not match its type code is skipped with a warning and
// left in the file; the rest loads.
TEST_F(PrefsStoreTest, MismatchedStoredRowIsSkippedAndKept) {
  { Open()->SetInt("good", 5); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Type code 0 is the one used for ints, so a text value beside it is a row the store cannot take
  // as it stands.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('odd', 0, 'not a number')", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  std::vector<std::string> warnings;
  log.AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("good"), 5);
    EXPECT_FALSE(store->HasKey("odd"));
    EXPECT_TRUE(store->setAsidePath().empty());
    // Makes the store write to the file with the odd row in it, so the check at the end also
    // covers a commit and not just a load.
    store->SetInt("good", 6);
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"odd\""), std::string::npos) << warnings[0];

  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  int rows = 0;
  // The callback adds one to rows for each match and returns 0, as any other value would stop
  // sqlite3_exec. Matching on the value as well as the key shows that the row was left unaltered.
  sqlite3_exec(db, "SELECT 1 FROM prefs WHERE key='odd' AND value='not a number'",
               [](void* n, int, char**, char**) { return ++*static_cast<int*>(n), 0; }, &rows, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(rows, 1);
}

}  // namespace
}  // namespace velmo::platform

/*
 * Gives PrefsStore files it cannot use and checks that it moves them aside unchanged, logs one
 * error and carries on with an empty store. The parameterised test covers several kinds of damage,
 * each made by its case's function; the plain tests cover an empty file, which is no damage, and a
 * file that has a companion log. Stores are closed by leaving their scope, and reopening the path
 * then shows what reached the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace velmo::platform {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// A real settings file of several pages, fully checkpointed and closed.
void WriteRealStore(const std::string& path, Log& log) {
  PrefsStore store(path, log);
  // 400 values of 200 characters come to 80,000 bytes, enough that cutting the file in half loses
  // whole pages but leaves the start intact.
  for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

struct BrokenCase {
  const char* name;
  std::function<void(const std::string& path, Log& log)> make;
  const char* reason;  // a part of the logged reason
};

// GoogleTest finds this overload by argument type when it prints a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class PrefsBrokenFileTest : public ::testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override {
    log.AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }

  // Declared before file, whose initialiser asks it for the path.
  TempDir dir;
  std::string file = dir.File("prefs.db");
  Log log;
  std::vector<std::string> errors;
};

TEST_P(PrefsBrokenFileTest, IsSetAsideIntactAndReportedAndTheStoreStartsEmpty) {
  GetParam().make(file, log);
  // Building the case may have logged through the same Log; the counts below are for the store
  // under test alone.
  errors.clear();
  // Read before the store opens, since opening moves the file away.
  const std::string bytes = ReadFileBytes(file);

  std::string aside;
  {
    PrefsStore store(file, log);
    aside = store.setAsidePath();
    // The path goes into the pattern literally, so its special characters are escaped first:
    // "prefs.db" becomes "prefs\.db".
    EXPECT_TRUE(std::regex_match(aside, std::regex(std::regex_replace(file, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                                                   R"(\.broken-\d{8}-\d{6})")))
        << aside;
    // key0 is in the store that the truncated case is cut from, so finding it here would mean old
    // data had leaked into the fresh store.
    EXPECT_FALSE(store.HasKey("key0"));
    EXPECT_FALSE(store.HasKey("x"));
    store.SetInt("x", 9);
  }
  EXPECT_TRUE(ReadFileBytes(aside) == bytes) << "the set-aside file differs from the broken one";
  // Fatal on a mismatch, because the lines below index the first error.
  ASSERT_EQ(errors.size(), 1u);
  // The space matters: the set-aside path begins with the same text but goes on with a dot, so it
  // cannot satisfy this check in place of the original path.
  EXPECT_NE(errors[0].find(file + " "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(aside), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];

  // The fresh file at the old path is sound and kept.
  PrefsStore reopened(file, log);
  EXPECT_TRUE(reopened.setAsidePath().empty());
  EXPECT_EQ(reopened.GetInt("x"), 9);
  EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsBrokenFileTest,
    ::testing::Values(
        BrokenCase{"Garbage", [](const std::string& p, Log&) { WriteFileBytes(p, std::string(5000, '\x5a') + "garbage"); },
                   "not a database"},
        BrokenCase{"TextFile", [](const std::string& p, Log&) { WriteFileBytes(p, "Diamond=100\nBallCount=15\n"); },
                   "too short"},
        BrokenCase{"TruncatedDatabase",
                   [](const std::string& p, Log& log) {
                     WriteRealStore(p, log);
                     std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
                   },
                   "malformed"},
        BrokenCase{"DatabaseHeaderOverGarbage",
                   [](const std::string& p, Log&) {
                     // The explicit length keeps the zero byte that ends the 16-byte header; a
                     // string built from the literal alone would stop before it.
                     WriteFileBytes(p, std::string("SQLite format 3\0", 16) + std::string(4096, '\x7f'));
                   },
                   "not a database"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsFileTest, EmptyFileIsAFreshStore) {
  TempDir dir;
  const std::string file = dir.File("prefs.db");
  // SQLite takes a file of zero bytes for a new database, so nothing is set aside and no error is
  // logged.
  WriteFileBytes(file, "");
  Log log;
  {
    PrefsStore store(file, log);
    EXPECT_TRUE(store.setAsidePath().empty());
    store.SetInt("BallCount", 15);
  }
  EXPECT_EQ(log.errorCount(), 0u);
  EXPECT_EQ(PrefsStore(file, log).GetInt("BallCount"), 15);
}

// The old file's log goes with it: replayed into the fresh file it would
// bring back pages of a database that is no longer there.
TEST(PrefsFileTest, CompanionLogMovesAsideWithTheFileAndRepeatedFailuresGetDistinctNames) {
  TempDir dir;
  const std::string file = dir.File("prefs.db");
  Log log;
  std::vector<std::string> asides;
  for (int round = 0; round < 3; ++round) {
    // From the second round on this overwrites the sound store left by the round before, which was
    // closed when its iteration ended.
    WriteFileBytes(file, "broken " + std::to_string(round));
    // SQLite looks for a database's write-ahead log under the same path with "-wal" added.
    WriteFileBytes(file + "-wal", "old log " + std::to_string(round));
    PrefsStore store(file, log);
    asides.push_back(store.setAsidePath());
    store.SetInt("round", round);
  }
  // Checked after the last round, so a later file that landed on an earlier set-aside name would
  // show up as wrong contents.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(asides[round]);
    EXPECT_EQ(ReadFileBytes(asides[round]), "broken " + std::to_string(round));
    EXPECT_EQ(ReadFileBytes(asides[round] + "-wal"), "old log " + std::to_string(round));
  }
  EXPECT_NE(asides[0], asides[1]);
  EXPECT_NE(asides[1], asides[2]);
  EXPECT_NE(asides[0], asides[2]);
  EXPECT_EQ(log.errorCount(), 3u);
}

}  // namespace
}  // namespace velmo::platform

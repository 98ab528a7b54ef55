// The store's form for files that are copied out whole between frames (a
// browser page's): every commit is in the file itself, so a copy of that file
// alone, taken after any commit, holds every value committed so far.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsChanges.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsWriter.h"
#include "support/TempDir.h"

namespace velmo::platform {
namespace {

namespace fs = std::filesystem;

// Copies the settings file alone, as a copy of its folder taken between
// frames would have it, and reads `key` from the copy.
int32_t ReadFromCopy(const std::string& file, const std::string& copy, const std::string& key) {
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
  Log log;
  PrefsStore store(copy, log);
  return store.GetInt(key, -1);
}

TEST(PrefsFileAlone, ACopyOfTheFileAfterEachCommitHoldsEveryValue) {
  // A new file, and a player's file kept until now with a write-ahead log.
  for (const bool hadLog : {false, true}) {
    SCOPED_TRACE(hadLog ? "a file that had a log" : "a new file");
    test::TempDir dir;
    const std::string file = dir.File("prefs.db");
    if (hadLog) {
      // The files as a copy taken while the game had them open holds them: the value in the log only.
      const std::string original = dir.File("original.db");
      PrefsDatabase::Loaded none;
      PrefsOpenResult made;
      PrefsWriter old(PrefsDatabase::Open(original, 2000, &none, &made, PrefsJournal::Log), false);
      PrefsChanges batch;
      batch["BallCount"] = PrefsValue{int32_t{14}};
      old.HandOver(batch);
      fs::copy_file(original, file);
      fs::copy_file(original + "-wal", file + "-wal");
    }
    PrefsDatabase::Loaded loaded;
    PrefsOpenResult opened;
    PrefsWriter writer(PrefsDatabase::Open(file, 2000, &loaded, &opened, PrefsJournal::FileAlone), false);
    ASSERT_TRUE(opened.why.empty()) << opened.why;
    EXPECT_EQ(loaded.rows.size(), hadLog ? 1u : 0u);
    EXPECT_FALSE(fs::exists(file + "-wal"));

    for (int32_t gems = 101; gems <= 103; ++gems) {
      PrefsChanges batch;
      batch["Diamond"] = PrefsValue{gems};
      writer.HandOver(batch);
      EXPECT_EQ(ReadFromCopy(file, dir.File("copy.db"), "Diamond"), gems);
      EXPECT_EQ(ReadFromCopy(file, dir.File("copy.db"), "BallCount"), hadLog ? 14 : -1);
    }
    writer.Sync();
    EXPECT_FALSE(writer.hasErrors());
  }
}

}  // namespace
}  // namespace velmo::platform

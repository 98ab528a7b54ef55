// The writer without a thread of its own (a browser page has none): every
// batch is on disk by the time HandOver returns, with no Sync needed.

#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsChanges.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsWriter.h"
#include "support/TempDir.h"

namespace velmo::platform {
namespace {

TEST(PrefsWriterWithoutThread, EachBatchIsCommittedWhenHandedOver) {
  test::TempDir dir;
  const std::string file = dir.File("prefs.db");
  PrefsDatabase::Loaded loaded;
  PrefsOpenResult opened;
  PrefsWriter writer(PrefsDatabase::Open(file, 2000, &loaded, &opened), /*ownThread=*/false);
  ASSERT_TRUE(opened.why.empty()) << opened.why;

  PrefsChanges batch;
  batch["BallCount"] = PrefsValue{int32_t{14}};
  batch["sensitivity"] = PrefsValue{2.5f};
  writer.HandOver(batch);
  EXPECT_EQ(writer.committedBatches(), 1u);
  EXPECT_FALSE(writer.holdsUnsaved());

  batch["BallCount"] = PrefsValue{int32_t{13}};
  batch["sensitivity"] = std::nullopt;
  writer.HandOver(batch);
  EXPECT_EQ(writer.committedBatches(), 2u);

  // Another reader of the file sees both batches while the writer still has it open.
  Log log;
  PrefsStore reader(file, log);
  EXPECT_EQ(reader.GetInt("BallCount"), 13);
  EXPECT_FALSE(reader.HasKey("sensitivity"));
  writer.Sync();
  EXPECT_FALSE(writer.hasErrors());
}

}  // namespace
}  // namespace velmo::platform

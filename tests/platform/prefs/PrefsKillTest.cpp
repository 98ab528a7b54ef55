#include <gtest/gtest.h>

#include <random>

#include "platform/prefs/harness/KillRun.h"
#include "support/TempDir.h"

namespace velmo::prefs_test {
namespace {

using test::TempDir;

// A writer process killed at a random moment leaves a sound file holding every
// frame it reported committed, each frame whole; the next process carries on.
TEST(PrefsKillTest, KilledWriterLosesNoCommittedFrameAndNeverHalfOfOne) {
  TempDir dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int kill = 0; kill < 4; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    ASSERT_EQ(KillAndCheck(dir.File("prefs.db"), random), "");
  }
}

}  // namespace
}  // namespace velmo::prefs_test

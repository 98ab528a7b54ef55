#include <gtest/gtest.h>

#include <random>

#include "platform/prefs/harness/KillRun.h"
#include "support/Bounded.h"
#include "support/TempDir.h"

namespace velmo::prefs_test {
namespace {

using test::TempDir;

// Many kills in a row on one file; VELMO_BOUNDED=1 keeps the run short for CI.
TEST(PrefsKillSoakTest, ManyKillsOnOneFile) {
  const int kills = test::Bounded() ? 20 : 300;
  TempDir dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    ASSERT_EQ(KillAndCheck(dir.File("prefs.db"), random), "");
  }
}

}  // namespace
}  // namespace velmo::prefs_test

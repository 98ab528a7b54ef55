// The shader cache primer builds every pipeline a first start's frame draws:
// a windowed first frame, started on a cache holding only what the primer
// built, adds nothing to it. A pass, vertex layout or kind of texture that the
// renderer draws and the primer does not would leave the first frame compiling
// it again, one pipeline after another.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backends/desktop/ShaderCachePrimer.h"
#include "scenario/harness/VelmoProcess.h"

namespace velmo::scenario {
namespace {

namespace fs = std::filesystem;

// What Mesa's cache holds: a file per entry (its index aside).
size_t CacheEntries(const fs::path& folder) {
  size_t entries = 0;
  if (!fs::exists(folder)) return 0;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    entries += e.is_regular_file() && e.path().filename() != "index";
  return entries;
}

TEST(PrimedFirstFrame, AFirstStartDrawsOnlyPipelinesThePrimerBuilt) {
  ScenarioFolder folder("primed-first-frame");
  const fs::path cache = folder.Path("shader-cache");
  setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
  platform::ShaderCachePrimer().Finish();
  const size_t primed = CacheEntries(cache);
  if (primed == 0) GTEST_SKIP() << "no shader cache on disk here (not Mesa, or its cache is off)";

  const VelmoResult run = folder.RunVia({"env", "MESA_SHADER_CACHE_DIR=" + cache.string(), "xvfb-run", "-a"},
                                        {"--frames", "1", "--seed", "5", "--prefs", "prefs.db"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(CacheEntries(cache), primed) << "the first frame built pipelines of its own";
}

}  // namespace
}  // namespace velmo::scenario

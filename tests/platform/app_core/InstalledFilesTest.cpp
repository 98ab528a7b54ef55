// The installed files are found from the binary's own place, in an installed
// tree and in the build tree alike, and a binary without them is told so.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/InstalledFiles.h"
#include "support/TempDir.h"

namespace velmo::platform {
namespace {
namespace fs = std::filesystem;

TEST(InstalledFiles, AreTheNearestShareVelmoAboveTheBinary) {
  test::TempDir root;
  const fs::path top = root.path();
  fs::create_directories(top / "prefix/share/velmo");
  fs::create_directories(top / "prefix/bin");
  fs::create_directories(top / "build/share/velmo");
  fs::create_directories(top / "build/tests/host/jni/share");  // a share/ without velmo/ is passed by
  struct Case {
    const char* binary;
    const char* files;
  };
  const Case cases[] = {
      {"prefix/bin/velmo", "prefix/share/velmo"},
      {"build/app/velmo", "build/share/velmo"},
      {"build/tests/host/jni/velmo_host_jni_tests", "build/share/velmo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binary);
    EXPECT_EQ(FindInstalledFiles(top / c.binary), top / c.files);
  }
}

TEST(InstalledFiles, MissingOnesNameTheBinary) {
  test::TempDir root;
  const fs::path binary = fs::path(root.path()) / "lonely/bin/velmo";
  try {
    FindInstalledFiles(binary);
    ADD_FAILURE() << "found files where there are none";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(binary.string()), std::string::npos) << e.what();
  }
}

TEST(InstalledFiles, TheRunningTestFindsTheBuildTreesFiles) {
  EXPECT_TRUE(fs::exists(InstalledFile("java/velmo-bridge.jar")));
  EXPECT_TRUE(fs::exists(InstalledFile("fonts/regular.ttf"))) << "the link reaches the system's font";
}

}  // namespace
}  // namespace velmo::platform

// `cmake --install` of this build under a scratch prefix, moved elsewhere
// before anything runs: the game must find its jars and fonts from where its
// binary is, and the desktop entry and metadata must pass their validators.

#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/harness/VelmoProcess.h"

namespace velmo::scenario {
namespace {
namespace fs = std::filesystem;

class InstalledTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new ScenarioFolder("installed");
    VelmoResult install =
        folder_->RunProgram(VELMO_CMAKE, {"--install", VELMO_BUILD_DIR, "--prefix", folder_->Path("staged").string()});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    fs::rename(folder_->Path("staged"), folder_->Path("moved"));
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static fs::path Installed(const std::string& file) { return folder_->Path("moved") / file; }
  static VelmoResult RunVelmo(const std::vector<std::string>& args) {
    return folder_->RunProgram(Installed("bin/velmo").string(), args);
  }

  static ScenarioFolder* folder_;
};
ScenarioFolder* InstalledTree::folder_ = nullptr;

TEST_F(InstalledTree, HoldsTheGameItsFilesAndItsDesktopIntegration) {
  const std::string id = VELMO_APP_ID;
  const std::vector<std::string> files = {"bin/velmo",
                                          "share/velmo/java/velmo-activity.jar",
                                          "share/velmo/java/velmo-bridge.jar",
                                          "share/applications/" + id + ".desktop",
                                          "share/icons/hicolor/scalable/apps/" + id + ".svg",
                                          "share/metainfo/" + id + ".metainfo.xml",
                                          "share/doc/velmo/LICENSE"};
  for (const std::string& file : files) EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file;
  for (const char* font : {"share/velmo/fonts/regular.ttf", "share/velmo/fonts/bold.ttf"}) {
    EXPECT_TRUE(fs::is_symlink(Installed(font))) << font << " refers to the system's font, it is no copy";
    EXPECT_TRUE(fs::is_regular_file(Installed(font))) << font << " reaches a font";
  }
}

TEST_F(InstalledTree, DesktopEntryAndMetadataPassTheirValidators) {
  const std::string id = VELMO_APP_ID;
  VelmoResult entry =
      folder_->RunProgram("desktop-file-validate", {Installed("share/applications/" + id + ".desktop").string()});
  EXPECT_EQ(entry.status, 0) << entry.out << entry.err;
  VelmoResult metadata = folder_->RunProgram(
      "appstreamcli",
      {"validate", "--no-net", "--pedantic", Installed("share/metainfo/" + id + ".metainfo.xml").string()});
  EXPECT_EQ(metadata.status, 0) << metadata.out << metadata.err;
}

TEST_F(InstalledTree, PlaysAHeadlessRunWithTheJavaHostFromTheMovedTree) {
  VelmoResult version = RunVelmo({"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out.rfind("velmo ", 0), 0u) << version.out;

  // Only the Java activity reports the attribution here, in real time: the
  // cash bar of a non-organic install shows that the JVM found the installed
  // jars, and then the bot plays the run.
  folder_->Write("java.txt", "wait-until screen=top 600\nautoplay on\nwait-until state=GameOver 300\n");
  VelmoResult run = RunVelmo({"--headless", "--host", "java", "--attribution", "non-organic", "--max-run-seconds",
                              "10", "--seed", "5", "--script", "java.txt", "--trace", "java.jsonl"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(folder_->Read("java.jsonl").find(R"("kind":"prefs","key":"AFStatus","value":1)"), std::string::npos)
      << run.err;
}

TEST_F(InstalledTree, DrawsItsTextWithTheLinkedFonts) {
  folder_->Write("shot.txt", "wait 1\nscreenshot start.png\n");
  VelmoResult run = RunVelmo({"--offscreen", "--script", "shot.txt", "--seed", "5"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_GT(fs::file_size(folder_->Path("start.png")), 0u);
}

}  // namespace
}  // namespace velmo::scenario

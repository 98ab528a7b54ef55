// Vibration and opening an address: what reaches the trace, and that an
// address reaches the opener as one untouched argument, never through a shell.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/Vibration.h"

namespace velmo::platform {
namespace {

namespace fs = std::filesystem;

// Holds its own copies, because the listener is handed string views that own nothing.
struct Recorded {
  std::string kind, members;
};

class DeviceServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.telemetry().AddListener([this](std::string_view kind, std::string_view members) {
      records.push_back({std::string(kind), std::string(members)});
    });
    // Keeps error lines alone, so a test can count refusals without other log output getting in
    // the way.
    engine.log().AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }
  // The engine takes ownership of the opener; the returned reference is good for as long as the
  // engine keeps the service.
  UrlOpener& AddOpener(UrlOpenerOptions options) {
    return engine.AddService(std::make_unique<UrlOpener>(std::move(options), engine.telemetry(), engine.log()));
  }

  // Both lists are declared before the engine so that they are destroyed after it: the listener
  // and the sink write into them through this fixture.
  std::vector<Recorded> records;
  std::vector<std::string> errors;
  Engine engine;
};

// A directory holding an opener program that writes its argument count and
// first argument to a file beside it.
class FakeOpener {
 public:
  // The process id keeps test processes running at once apart. Two of these alive in one process
  // would share a directory, and the first to go would delete it for both.
  FakeOpener() : dir_(fs::temp_directory_path() / ("velmo-opener-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    // The script prints no newline after the argument, so the file can be compared exactly. The
    // temporary stream closes at the end of this statement, which leaves the program complete
    // before it is made executable and run.
    std::ofstream(program()) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/args\"\n";
    fs::permissions(program(), fs::perms::owner_all);
  }
  ~FakeOpener() { fs::remove_all(dir_); }
  std::string program() const { return (dir_ / "opener").string(); }
  fs::path dir() const { return dir_; }
  // Gives an empty string if the opener has not written its file.
  std::string args() const {
    std::ostringstream s;
    s << std::ifstream(dir_ / "args").rdbuf();
    return s.str();
  }

 private:
  fs::path dir_;
};

TEST_F(DeviceServicesTest, VibrationIsAVibrateRecord) {
  auto& vibration = engine.AddService(std::make_unique<Vibration>(engine.telemetry()));
  ASSERT_EQ(engine.service<Vibration>(), &vibration);
  vibration.Vibrate();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].kind, "vibrate");
  EXPECT_EQ(records[0].members, "");
}

TEST_F(DeviceServicesTest, HeadlessOnlyRecordsTheAddress) {
  // The opener path does not exist, so an attempted launch would show up as an error and a false
  // result.
  auto& opener = AddOpener({.launch = false, .opener = "/nonexistent/opener"});
  ASSERT_EQ(engine.service<UrlOpener>(), &opener);
  EXPECT_TRUE(opener.OpenURL("https://example.test/app?id=1&q=\"x\""));
  EXPECT_EQ(opener.launcher().running(), 0u);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].kind, "open-url");
  // The members are JSON text without the outer braces, so the quotes around x arrive escaped.
  EXPECT_EQ(records[0].members, R"("url":"https://example.test/app?id=1&q=\"x\"")");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DeviceServicesTest, AddressReachesTheOpenerAsOneArgumentWithNoShell) {
  FakeOpener fake;
  auto& opener = AddOpener({.launch = true, .opener = fake.program()});
  const fs::path trap = fake.dir() / "shell-ran";
  // A shell would split this at the space and the semicolons and run the touch commands, creating
  // the trap file. Passed as one argument it stays plain text.
  const std::string url = "https://example.test/a b;touch " + trap.string() + ";$(touch " + trap.string() + ")`id`";

  ASSERT_TRUE(opener.OpenURL(url)) << (errors.empty() ? "" : errors[0]);
  // The opener is a separate process, so its file can be read only after it has ended.
  opener.launcher().WaitAll();
  EXPECT_EQ(fake.args(), "1\n" + url);
  EXPECT_FALSE(fs::exists(trap));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].kind, "open-url");
}

TEST_F(DeviceServicesTest, RefusesAddressesAnOpenerWouldMisread) {
  FakeOpener fake;
  auto& opener = AddOpener({.launch = true, .opener = fake.program()});
  struct Case {
    std::string url;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"", "empty"},
      {"--version", "begins with '-'"},
      {"https://example.test/\nrm", "control character"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the count of one below belongs to this address alone.
    errors.clear();
    EXPECT_FALSE(opener.OpenURL(c.url)) << c.url;
    ASSERT_EQ(errors.size(), 1u) << c.url;
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
  }
  // A refused address starts no program and leaves no record, just the error line.
  EXPECT_EQ(opener.launcher().running(), 0u);
  EXPECT_TRUE(records.empty());
}

TEST_F(DeviceServicesTest, AnOpenerThatCannotStartIsAnErrorNotARecord) {
  auto& opener = AddOpener({.launch = true, .opener = "/nonexistent/velmo-opener"});
  EXPECT_FALSE(opener.OpenURL("https://example.test/"));
  ASSERT_EQ(errors.size(), 1u);
  // The error names the program that failed to start, and the failed launch leaves no open-url
  // record.
  EXPECT_NE(errors[0].find("/nonexistent/velmo-opener"), std::string::npos) << errors[0];
  EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace velmo::platform

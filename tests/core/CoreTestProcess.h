#pragma once
// Each case is a fresh process of the game: the core's process state reset,
// an Engine with a fixed seed and local date, and a settings store on a file
// of the case's own. Reopen() ends that "process" and starts another on the
// same store file, as a restart of the application would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "platform/app/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace velmo::test {

// 2026-07-19 is day 200 of its year.
inline platform::LocalDateTime Day200() { return {2026, 7, 19, 10, 30, 0}; }

class CoreTestProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '-';
    dir_ = std::filesystem::temp_directory_path() / ("velmo-core-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Start({});
  }

  void TearDown() override {
    engine_.reset();
    ProcessState::Reset();
    std::filesystem::remove_all(dir_);
  }

  // Ends the current process (the store syncs) and starts a new one.
  void Reopen(platform::EngineOptions options = {}) {
    store_->EndFrame();
    engine_->Quit();
    engine_.reset();
    Start(options);
  }

  // Options of the next process: seed 1 and day 200 unless told otherwise.
  void Start(platform::EngineOptions options) {
    ProcessState::Reset();
    writes.clear();
    if (!options.date) options.date = Day200();
    engine_ = std::make_unique<platform::Engine>(options);
    store_ = &engine_->AddService(std::make_unique<platform::PrefsStore>(storePath(), engine_->log()));
    store_->SetWriteListener([this](std::string_view key, const platform::PrefsValue&) {
      writes.emplace_back(key);
    });
  }

  platform::Engine& engine() { return *engine_; }
  platform::PrefsStore& store() { return *store_; }
  std::string storePath() const { return (dir_ / "prefs.db").string(); }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame();
  }

  // Keys written to the store since the process started, in order.
  std::vector<std::string> writes;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<platform::Engine> engine_;
  platform::PrefsStore* store_ = nullptr;
};

}  // namespace velmo::test

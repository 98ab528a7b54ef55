#pragma once
// Each case is a fresh process of the game: fresh process state (each engine starts it anew),
// an Engine with a fixed seed and local date, and a settings store on a file
// of the case's own. Reopen() ends that "process" and starts another on the
// same store file, as a restart of the application would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "platform/app/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace velmo::test {

// 2026-07-19 is day 200 of its year.
inline platform::LocalDateTime Day200() { return {2026, 7, 19, 10, 30, 0}; }

class CoreTestProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    Start({});
  }

  void TearDown() override {
    engine_.reset();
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
  std::string storePath() const { return dir_.File("prefs.db"); }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame();
  }

  // Keys written to the store since the process started, in order.
  std::vector<std::string> writes;

 private:
  TempDir dir_;
  std::unique_ptr<platform::Engine> engine_;
  platform::PrefsStore* store_ = nullptr;
};

}  // namespace velmo::test

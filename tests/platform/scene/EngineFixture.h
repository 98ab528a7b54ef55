#pragma once
// An engine with a recorded log, and a component that writes every hook it
// receives into a shared journal, for tests of the scene and the frame loop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"

namespace velmo::platform::testing {

using Journal = std::vector<std::string>;

// Writes "<label>.<Hook>" for every hook into the journal it is given.
class Probe : public ComponentOf<Probe> {
 public:
  Probe() = default;
  Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void OnCreate() override { Note("OnCreate"); }
  void OnSetUp() override { Note("OnSetUp"); }
  void OnFrame() override { Note("OnFrame"); }
  void OnLateFrame() override { Note("OnLateFrame"); }
  void OnPhysicsStep() override { Note("OnPhysicsStep"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnAppPause(bool paused) override { Note(paused ? "OnAppPause(true)" : "OnAppPause(false)"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) {
    if (journal_) journal_->push_back(label_ + "." + what);
  }
  const std::string& label() const { return label_; }

 private:
  Journal* journal_ = nullptr;
  std::string label_;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    engine.log().SetConsoleLevel(LogLevel::Error);
    engine.log().AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  // Journal entries that start with prefix, in order.
  std::vector<std::string> EntriesOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : journal)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }

  // Declared before the engine: the engine's shutdown still writes to them.
  Journal journal;
  std::vector<std::string> errors;
  Engine engine;
  Scene& scene = engine.scene();
};

}  // namespace velmo::platform::testing

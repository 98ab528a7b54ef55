#include "platform/runner/Runner.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/DrawingBackend.h"
#include "platform/widgets/UiSystem.h"
#include "platform/runner/BackendChoice.h"
#include "platform/runner/CommandLine.h"
#include "platform/runner/DefaultPaths.h"
#include "platform/runner/RunError.h"
#include "platform/runner/FrameDriver.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/ScriptPlayer.h"
#include "platform/runner/trace/RunSummary.h"
#include "platform/runner/trace/TraceWriter.h"

namespace velmo::platform::runner {
namespace {

constexpr double kStopSlack = 1e-9;

EngineOptions EngineOptionsFor(const RunOptions& options, uint64_t seed) {
  EngineOptions e;
  e.fixedStep = options.fixedStep();
  e.seed = seed;
  e.date = options.date;
  return e;
}

PrefsStore& AddPrefs(Engine& engine, const RunOptions& options) {
  std::string path = options.prefsPath.empty() ? DefaultPrefsPath(std::getenv) : options.prefsPath;
  try {
    return engine.AddService(std::make_unique<PrefsStore>(path, engine.log()));
  } catch (const std::exception& e) {
    throw RunError(kExitRunFailed, "the settings store " + path + " cannot be made: " + e.what());
  }
}

// Everything one run holds, kept together so that a platform whose frames
// come from outside (the browser's animation frames) can keep it after the
// call that started it has returned.
class Session {
 public:
  Session(const RunOptions& options, const GameHooks& game)
      : options_(options), seed_(options.seed ? *options.seed : std::random_device{}()) {
    RegisterBuiltinCommands(commands_);
    if (game.registerCommands) game.registerCommands(commands_);
    std::optional<Script> script;
    if (!options.scriptPath.empty()) script = LoadScript(options.scriptPath, commands_);
    backend_ = MakeBackend(options);
    if (!options.tracePath.empty()) trace_ = std::make_unique<TraceWriter>(options.tracePath);

    engine_ = std::make_unique<Engine>(EngineOptionsFor(options, seed_));
    Engine& engine = *engine_;
    engine.AddService(std::make_unique<Input>());
    engine.AddService(std::make_unique<UiSystem>(engine));
    if (auto* drawing = dynamic_cast<DrawingBackend*>(backend_.get())) {
      try {
        drawing->AttachRenderer(engine);
      } catch (const std::exception& e) {
        throw RunError(kExitRunFailed, std::string("the renderer cannot start: ") + e.what());
      }
    }
    prefs_ = &AddPrefs(engine, options);
    if (trace_) trace_->Listen(engine, prefs_);
    if (options.summary) summary_.Listen(engine);
    if (script) player_ = std::make_unique<ScriptPlayer>(std::move(*script), engine, *backend_);

    game.setup(engine, options);
    engine.LoadScene(game.firstScene);
  }

  Engine& engine() { return *engine_; }
  Backend& backend() { return *backend_; }

  bool Finished() const {
    const Clock& clock = engine_->clock();
    return (options_.frames && clock.frameCount() >= *options_.frames) ||
           (options_.seconds && clock.time() + kStopSlack >= *options_.seconds) || (player_ && player_->finished()) ||
           engine_->quitRequested();
  }

  // Ends the run; the exit status.
  int End() {
    Engine& engine = *engine_;
    engine.Quit();
    if (trace_) trace_->Flush();
    const Clock& clock = engine.clock();
    if (options_.summary) std::fputs(summary_.Text(clock.frameCount(), clock.time(), seed_).c_str(), stdout);
    // The log already says why each commit failed; the exit status must not call the run a success.
    if (!prefs_->allSaved())
      throw RunError(kExitRunFailed, "the settings store " + prefs_->path() + " could not be written in full");
    // The player has already logged why (to stderr and the trace).
    return player_ && player_->failed() ? kExitRunFailed : kExitOk;
  }

 private:
  RunOptions options_;
  uint64_t seed_;
  CommandRegistry commands_;
  std::unique_ptr<Backend> backend_;
  // Both listen to the engine, so both outlive it.
  std::unique_ptr<TraceWriter> trace_;
  RunSummary summary_;
  std::unique_ptr<Engine> engine_;
  PrefsStore* prefs_ = nullptr;
  std::unique_ptr<ScriptPlayer> player_;
};

// The exit status of `run`, with errors reported on stderr.
int Reported(const std::function<int()>& run) {
  try {
    return run();
  } catch (const RunError& e) {
    std::fprintf(stderr, "velmo: %s\n", e.what());
    return e.status();
  } catch (const std::exception& e) {
    // A failure outside any frame (the game's own set-up): the frame loop never saw it.
    std::fprintf(stderr, "velmo: the run failed: %s\n", e.what());
    return kExitRunFailed;
  }
}

}  // namespace

int RunMain(const std::vector<std::string_view>& args, const GameHooks& game) {
  bool started = false;
  const int status = Reported([&]() -> int {
    RunOptions options = ParseCommandLine(args);
    if (options.help) {
      std::fputs(HelpText().c_str(), stdout);
      return kExitOk;
    }
    if (options.probeWindow) return CanOpenWindow() ? kExitOk : kExitRunFailed;
    auto session = std::make_shared<Session>(options, game);
    started = true;
    auto end = std::make_shared<int>(kExitOk);
    DriveFrames(session->engine(), session->backend(), [session] { return session->Finished(); },
                [session, end] {
                  *end = Reported([&]() -> int { return session->End(); });
                  AnnounceRunEnd(*end);
                });
    return *end;
  });
  if (!started) AnnounceRunEnd(status);
  return status;
}

}  // namespace velmo::platform::runner

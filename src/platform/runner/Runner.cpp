#include "platform/runner/Runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "platform/input/Input.h"
#include "platform/java/JavaBridge.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/DrawingBackend.h"
#include "platform/widgets/UiSystem.h"
#include "platform/runner/BackendChoice.h"
#include "platform/runner/CommandLine.h"
#include "platform/runner/DefaultPaths.h"
#include "platform/runner/EngineWiring.h"
#include "platform/runner/FileClash.h"
#include "platform/runner/RunError.h"
#include "platform/runner/FrameDriver.h"
#include "platform/runner/SessionTape.h"
#include "platform/replay/Recorder.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/ReplayBridge.h"
#include "platform/replay/Replayer.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/ScriptPlayer.h"
#include "platform/runner/trace/RunSummary.h"
#include "platform/runner/trace/TraceWriter.h"

namespace velmo::platform::runner {
namespace {

constexpr double kStopSlack = 1e-9;
// How long the end of a run keeps trying to save while another process holds the store locked.
constexpr std::chrono::seconds kSavePatience{5};

std::string PrefsPathOf(const RunOptions& options) {
  return options.prefsPath.empty() ? DefaultPrefsPath(std::getenv) : options.prefsPath;
}

PrefsStore& AddPrefs(Engine& engine, const std::string& path) {
  try {
    return engine.AddService(std::make_unique<PrefsStore>(path, engine.log()));
  } catch (const PrefsRefused& e) {
    const bool usage = e.reason() == PrefsRefused::Reason::NotAFile;
    throw RunError(usage ? kExitUsage : kExitRunFailed, std::string(usage ? "--prefs: " : "") + e.what());
  } catch (const std::exception& e) {
    throw RunError(kExitRunFailed, "the settings store " + path + " cannot be made: " + e.what());
  }
}

// The run's last word on the store: what is on disk when the process ends.
void CheckSaved(PrefsStore& prefs, Log& log) {
  const bool saved = prefs.SaveBeforeExit(kSavePatience);
  if (!prefs.readOnlyReason().empty() && !saved)
    throw RunError(kExitRunFailed, "the settings store " + prefs.path() + " was read-only in this run (" +
                                       prefs.readOnlyReason() + "); the changes made in it were not saved");
  // The log already says why each commit failed; the exit status must not call the run a success.
  if (!saved) throw RunError(kExitRunFailed, "the settings store " + prefs.path() + " could not be written in full");
  if (prefs.reportedFailures())
    log.Warning("prefs: after the failures above, every change made in this run is saved in " + prefs.path());
}

// Everything one run holds, kept together so that a platform whose frames
// come from outside (the browser's animation frames) can keep it after the
// call that started it has returned.
class Session {
 public:
  // A replay's options have been fixed from its recording (LoadReplay).
  Session(RunOptions given, std::optional<replay::Recording> recording, const GameHooks& game)
      : options_(std::move(given)), seed_(SeedFor(options_)) {
    if (recording) options_.prefsPath = replayStore_.emplace().prefsPath();
    const RunOptions& options = options_;
    const std::string prefsPath = PrefsPathOf(options);
    CheckNoFileClash(options, prefsPath);
    RegisterBuiltinCommands(commands_);
    if (game.registerCommands) game.registerCommands(commands_);
    commands_.KnowNames(game.names);
    std::optional<Script> script;
    if (!options.scriptPath.empty()) script = LoadScript(options.scriptPath, commands_);
    backend_ = MakeBackend(options);
    if (!options.tracePath.empty()) trace_ = std::make_unique<TraceWriter>(options.tracePath);

    engine_ = MakeEngine(options, seed_, recording ? &*recording : nullptr);
    Engine& engine = *engine_;
    if (auto* drawing = dynamic_cast<DrawingBackend*>(backend_.get())) {
      try {
        drawing->AttachRenderer(engine);
      } catch (const std::exception& e) {
        throw RunError(kExitRunFailed, std::string("the renderer cannot start: ") + e.what());
      }
    }
    if (trace_) trace_->Listen(engine, nullptr);
    prefs_ = &AddPrefs(engine, prefsPath);
    if (recording) RestoreStoredValues(*prefs_, recording->header);
    std::optional<replay::RecordingHeader> header;
    if (!options.recordPath.empty()) header = HeaderFor(engine, options, *prefs_, seed_);
    if (trace_) trace_->ListenToStore(*prefs_);
    if (options.summary) summary_.Listen(engine);
    if (script) player_ = std::make_unique<ScriptPlayer>(std::move(*script), engine, *backend_);
    // Present before the game's set-up, which puts the silent host in its place.
    if (recording)
      replayer_ = &engine.AddService(std::make_unique<replay::Replayer>(engine, std::move(*recording), game.digest));

    game.setup(engine, options);
    if (header) {
      try {
        recorder_ = &engine.AddService(std::make_unique<replay::Recorder>(engine, options.recordPath, *header, game.digest));
      } catch (const replay::RecordingError& e) {
        throw RunError(kExitRunFailed, "the recording " + options.recordPath + " " + e.what());
      }
      recorder_->Attach();
    }
    if (replayer_) replayer_->Attach();
    engine.LoadScene(game.firstScene);
  }

  // What the recorder or the replayer puts into the frames.
  FrameFeed Feed() {
    FrameFeed feed;
    if (auto* recorder = recorder_) feed.frameTime = [recorder](double measured) { return recorder->FrameTime(measured); };
    if (auto* replayer = replayer_) {
      feed.beforeFrame = [replayer] { replayer->BeforeFrame(); };
      if (!engine_->clock().fixedStep()) feed.frameTime = [replayer](double) { return replayer->FrameTime(); };
    }
    return feed;
  }

  Engine& engine() { return *engine_; }
  Backend& backend() { return *backend_; }

  bool Finished() const {
    const Clock& clock = engine_->clock();
    return (options_.frames && clock.frameCount() >= *options_.frames) ||
           (options_.seconds && clock.time() + kStopSlack >= *options_.seconds) || (player_ && player_->finished()) ||
           (replayer_ && replayer_->finished()) || engine_->quitRequested();
  }

  // Ends the run; the exit status.
  int End() {
    Engine& engine = *engine_;
    if (replayer_) replayer_->CheckAllUsed(dynamic_cast<replay::ReplayBridge*>(engine.service<JavaBridge>()));
    if (recorder_) {
      try {
        recorder_->Finish();
      } catch (const replay::RecordingError& e) {
        throw RunError(kExitRunFailed, "the recording " + options_.recordPath + " " + e.what());
      }
    }
    engine.Quit();
    if (trace_) trace_->Flush();
    const Clock& clock = engine.clock();
    if (options_.summary) std::fputs(summary_.Text(clock.frameCount(), clock.time(), seed_).c_str(), stdout);
    CheckSaved(*prefs_, engine.log());
    if (replayer_) return ReplayVerdict(clock.frameCount());
    // The player has already logged why (to stderr and the trace).
    return player_ && player_->failed() ? kExitRunFailed : kExitOk;
  }

 private:
  // The verdict of a replay, on stdout or as the run's failure.
  int ReplayVerdict(uint64_t frames) const {
    const std::string& path = options_.replayPath;
    if (replayer_->failed()) throw RunError(kExitRunFailed, "replay " + path + ": " + replayer_->failure());
    const uint64_t recorded = replayer_->recording().frames;
    if (frames < recorded)
      std::printf("replay %s: stopped at frame %llu of %llu; %zu state checkpoints matched so far\n", path.c_str(),
                  static_cast<unsigned long long>(frames), static_cast<unsigned long long>(recorded),
                  replayer_->checkpointsMatched());
    else
      std::printf("replay %s: %llu frames, all %zu state checkpoints match\n", path.c_str(),
                  static_cast<unsigned long long>(frames), replayer_->checkpointsMatched());
    return kExitOk;
  }

  RunOptions options_;
  uint64_t seed_;
  // The replay's copy of the store; removed after the engine that uses it.
  std::optional<ReplayStore> replayStore_;
  CommandRegistry commands_;
  std::unique_ptr<Backend> backend_;
  // Both listen to the engine, so both outlive it.
  std::unique_ptr<TraceWriter> trace_;
  RunSummary summary_;
  std::unique_ptr<Engine> engine_;
  PrefsStore* prefs_ = nullptr;
  std::unique_ptr<ScriptPlayer> player_;
  replay::Replayer* replayer_ = nullptr;
  replay::Recorder* recorder_ = nullptr;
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
    if (options.version) {
      std::printf("%s\n", game.version.c_str());
      return kExitOk;
    }
    if (options.probeWindow) return CanOpenWindow() ? kExitOk : kExitRunFailed;
    if (options.listNames) {
      for (const auto& [kind, name] : game.names) std::printf("%s %s\n", kind.c_str(), name.c_str());
      return kExitOk;
    }
    CheckReplayFlags(options);
    std::optional<replay::Recording> recording;
    if (!options.replayPath.empty()) recording = LoadReplay(options);
    auto session = std::make_shared<Session>(std::move(options), std::move(recording), game);
    started = true;
    auto end = std::make_shared<int>(kExitOk);
    DriveFrames(session->engine(), session->backend(), [session] { return session->Finished(); },
                [session, end] {
                  *end = Reported([&]() -> int { return session->End(); });
                  AnnounceRunEnd(*end);
                },
                session->Feed());
    return *end;
  });
  if (!started) AnnounceRunEnd(status);
  return status;
}

}  // namespace velmo::platform::runner

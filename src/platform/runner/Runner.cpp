#include "platform/runner/Runner.h"

#include <cstdio>
#include <cstdlib>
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
#include "platform/runner/RunError.h"
#include "platform/runner/RunLoop.h"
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

EngineOptions EngineOptionsFor(const RunOptions& options, uint64_t seed, const replay::Recording* replaying) {
  EngineOptions e;
  e.fixedStep = replaying ? replaying->header.fixedStep : options.fixedStep();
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

// The verdict of a replay, on stdout or as the run's failure.
int ReplayVerdict(const replay::Replayer& replayer, const RunOptions& options, uint64_t frames) {
  const std::string& path = options.replayPath;
  if (replayer.failed()) throw RunError(kExitRunFailed, "replay " + path + ": " + replayer.failure());
  const uint64_t recorded = replayer.recording().frames;
  if (frames < recorded) {
    std::printf("replay %s: stopped at frame %llu of %llu; %zu state checkpoints matched so far\n", path.c_str(),
                static_cast<unsigned long long>(frames), static_cast<unsigned long long>(recorded),
                replayer.checkpointsMatched());
  } else {
    std::printf("replay %s: %llu frames, all %zu state checkpoints match\n", path.c_str(),
                static_cast<unsigned long long>(frames), replayer.checkpointsMatched());
  }
  return kExitOk;
}

int RunSession(RunOptions options, const GameHooks& game) {
  CheckReplayFlags(options);
  std::optional<replay::Recording> recording;
  if (!options.replayPath.empty()) recording = LoadReplay(options);
  std::optional<ReplayStore> replayStore;
  if (recording) options.prefsPath = replayStore.emplace().prefsPath();

  CommandRegistry commands;
  RegisterBuiltinCommands(commands);
  if (game.registerCommands) game.registerCommands(commands);
  std::optional<Script> script;
  if (!options.scriptPath.empty()) script = LoadScript(options.scriptPath, commands);
  std::unique_ptr<Backend> backend = MakeBackend(options);
  const uint64_t seed = options.seed ? *options.seed : std::random_device{}();

  // Both listen to the engine, so both outlive it.
  std::unique_ptr<TraceWriter> trace;
  if (!options.tracePath.empty()) trace = std::make_unique<TraceWriter>(options.tracePath);
  RunSummary summary;

  Engine engine(EngineOptionsFor(options, seed, recording ? &*recording : nullptr));
  engine.AddService(std::make_unique<Input>());
  engine.AddService(std::make_unique<UiSystem>(engine));
  if (auto* drawing = dynamic_cast<DrawingBackend*>(backend.get())) {
    try {
      drawing->AttachRenderer(engine);
    } catch (const std::exception& e) {
      throw RunError(kExitRunFailed, std::string("the renderer cannot start: ") + e.what());
    }
  }
  PrefsStore& prefs = AddPrefs(engine, options);
  if (recording) RestoreStoredValues(prefs, recording->header);
  std::optional<replay::RecordingHeader> header;
  if (!options.recordPath.empty()) header = HeaderFor(engine, options, prefs, seed);
  if (trace) trace->Listen(engine, &prefs);
  if (options.summary) summary.Listen(engine);
  std::unique_ptr<ScriptPlayer> player;
  if (script) player = std::make_unique<ScriptPlayer>(std::move(*script), engine, *backend);
  // Present before the game's set-up, which puts the silent host in its place.
  replay::Replayer* replayer = nullptr;
  if (recording) replayer = &engine.AddService(std::make_unique<replay::Replayer>(engine, std::move(*recording), game.digest));

  game.setup(engine, options);
  replay::Recorder* recorder = nullptr;
  if (header) {
    try {
      recorder = &engine.AddService(std::make_unique<replay::Recorder>(engine, options.recordPath, *header, game.digest));
    } catch (const replay::RecordingError& e) {
      throw RunError(kExitRunFailed, "the recording " + options.recordPath + " " + e.what());
    }
    recorder->Attach();
  }
  if (replayer) replayer->Attach();
  engine.LoadScene(game.firstScene);
  Clock& clock = engine.clock();
  FrameFeed feed;
  if (recorder) feed.frameTime = [recorder](double measured) { return recorder->FrameTime(measured); };
  if (replayer) {
    feed.beforeFrame = [replayer] { replayer->BeforeFrame(); };
    if (!clock.fixedStep()) feed.frameTime = [replayer](double) { return replayer->FrameTime(); };
  }
  RunFrames(
      engine, *backend,
      [&] {
        return (options.frames && clock.frameCount() >= *options.frames) ||
               (options.seconds && clock.time() + kStopSlack >= *options.seconds) ||
               (player && player->finished()) || (replayer && replayer->finished()) || engine.quitRequested();
      },
      feed);
  if (replayer) replayer->CheckAllUsed(dynamic_cast<replay::ReplayBridge*>(engine.service<JavaBridge>()));
  if (recorder) {
    try {
      recorder->Finish();
    } catch (const replay::RecordingError& e) {
      throw RunError(kExitRunFailed, "the recording " + options.recordPath + " " + e.what());
    }
  }
  engine.Quit();

  if (trace) trace->Flush();
  if (options.summary) std::fputs(summary.Text(clock.frameCount(), clock.time(), seed).c_str(), stdout);
  // The log already says why each commit failed; the exit status must not call the run a success.
  if (!prefs.allSaved())
    throw RunError(kExitRunFailed, "the settings store " + prefs.path() + " could not be written in full");
  if (replayer) return ReplayVerdict(*replayer, options, clock.frameCount());
  // The player has already logged why (to stderr and the trace).
  return player && player->failed() ? kExitRunFailed : kExitOk;
}

}  // namespace

int RunMain(const std::vector<std::string_view>& args, const GameHooks& game) {
  try {
    RunOptions options = ParseCommandLine(args);
    if (options.help) {
      std::fputs(HelpText().c_str(), stdout);
      return kExitOk;
    }
    if (options.probeWindow) return CanOpenWindow() ? kExitOk : kExitRunFailed;
    return RunSession(options, game);
  } catch (const RunError& e) {
    std::fprintf(stderr, "velmo: %s\n", e.what());
    return e.status();
  } catch (const std::exception& e) {
    // A failure outside any frame (the game's own set-up): the frame loop never saw it.
    std::fprintf(stderr, "velmo: the run failed: %s\n", e.what());
    return kExitRunFailed;
  }
}

}  // namespace velmo::platform::runner

#include "platform/runner/Runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "platform/runner/FileClash.h"
#include "platform/runner/RunError.h"
#include "platform/runner/RunLoop.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/ScriptPlayer.h"
#include "platform/runner/trace/RunSummary.h"
#include "platform/runner/trace/TraceWriter.h"

namespace velmo::platform::runner {
namespace {

constexpr double kStopSlack = 1e-9;
// How long the end of a run keeps trying to save while another process holds the store locked.
constexpr std::chrono::seconds kSavePatience{5};

EngineOptions EngineOptionsFor(const RunOptions& options, uint64_t seed) {
  EngineOptions e;
  e.fixedStep = options.fixedStep();
  e.seed = seed;
  e.date = options.date;
  return e;
}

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
  if (prefs.reportedFailures()) log.Warning("prefs: after the failures above, every change made in this run is saved in " + prefs.path());
}

int RunSession(const RunOptions& options, const GameHooks& game) {
  const std::string prefsPath = PrefsPathOf(options);
  CheckNoFileClash(options, prefsPath);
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

  Engine engine(EngineOptionsFor(options, seed));
  engine.AddService(std::make_unique<Input>());
  engine.AddService(std::make_unique<UiSystem>(engine));
  if (auto* drawing = dynamic_cast<DrawingBackend*>(backend.get())) {
    try {
      drawing->AttachRenderer(engine);
    } catch (const std::exception& e) {
      throw RunError(kExitRunFailed, std::string("the renderer cannot start: ") + e.what());
    }
  }
  PrefsStore& prefs = AddPrefs(engine, prefsPath);
  if (trace) trace->Listen(engine, &prefs);
  if (options.summary) summary.Listen(engine);
  std::unique_ptr<ScriptPlayer> player;
  if (script) player = std::make_unique<ScriptPlayer>(std::move(*script), engine, *backend);

  game.setup(engine, options);
  engine.LoadScene(game.firstScene);
  Clock& clock = engine.clock();
  RunFrames(engine, *backend, [&] {
    return (options.frames && clock.frameCount() >= *options.frames) ||
           (options.seconds && clock.time() + kStopSlack >= *options.seconds) || (player && player->finished()) ||
           engine.quitRequested();
  });
  engine.Quit();

  if (trace) trace->Flush();
  if (options.summary) std::fputs(summary.Text(clock.frameCount(), clock.time(), seed).c_str(), stdout);
  CheckSaved(prefs, engine.log());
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

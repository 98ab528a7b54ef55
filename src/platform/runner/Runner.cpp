#include "platform/runner/Runner.h"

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
#include "platform/runner/RunError.h"
#include "platform/runner/RunLoop.h"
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

int RunSession(const RunOptions& options, const GameHooks& game) {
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
  if (trace) trace->Listen(engine, nullptr);
  PrefsStore& prefs = AddPrefs(engine, options);
  if (trace) trace->ListenToStore(prefs);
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
  // The log already says why each commit failed; the exit status must not call the run a success.
  if (!prefs.allSaved())
    throw RunError(kExitRunFailed, "the settings store " + prefs.path() + " could not be written in full");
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

/*
 * Carries a session's starting conditions into a recording's header and back out of it. For a
 * replay, CheckReplayFlags runs first, then LoadReplay overwrites the options, and the session
 * makes a ReplayStore and fills it through RestoreStoredValues. For a recording, HeaderFor gathers
 * the same kind of values from the running engine and store. Refusals are thrown as RunError with
 * the exit status inside.
 */
#include "platform/runner/SessionTape.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/replay/BuildIdentity.h"
#include "platform/replay/RecordingFile.h"
#include "platform/runner/RunError.h"

namespace velmo::platform::runner {

replay::Recording LoadReplay(RunOptions& options) {
  const std::string& path = options.replayPath;
  replay::Recording r;
  try {
    r = replay::LoadRecording(path);
  } catch (const replay::RecordingError& e) {
    throw RunError(kExitUsage, "the recording " + path + " is refused: " + e.what());
  }
  const replay::BuildIdentity here = replay::ThisBuild();
  // Compared before any option is written, so a refused recording leaves the options as they were.
  if (r.header.build != here)
    throw RunError(kExitUsage, "the recording " + path + " is refused: it was made by velmo " + r.header.build.version +
                                   " (sources " + r.header.build.sourceHash + "), this is velmo " + here.version +
                                   " (sources " + here.sourceHash + "); a recording replays only in a build of the same sources");
  options.seed = r.header.seed;
  options.date = LocalDateTime::Parse(r.header.date);
  options.maxRunSeconds = r.header.maxRunSeconds;
  options.autoplay = false;
  options.runs.reset();
  return r;
}

void CheckReplayFlags(const RunOptions& options) {
  if (options.replayPath.empty()) return;
  static const std::vector<std::string> kFromRecording = {
      "--record", "--script", "--seed",  "--date",           "--prefs",         "--autoplay",      "--runs",
      "--fixed-dt", "--host",  "--java-classpath", "--attribution", "--video-seconds", "--max-run-seconds"};
  // Presence alone counts: a flag given with its default value is refused too.
  for (const std::string& flag : kFromRecording)
    if (options.given.contains(flag))
      throw RunError(kExitUsage, flag + " cannot be given with --replay: a replay takes its seed, date, store and inputs "
                                        "from the recording (see --help)");
}

ReplayStore::ReplayStore() {
  const char* tmp = std::getenv("TMPDIR");
  // A TMPDIR that is unset, empty or relative falls back to /tmp, so the folder does not depend on
  // the working directory.
  std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/velmo-replay-XXXXXX";
  // mkdtemp replaces the X's inside the buffer, so pattern holds the real folder name only after
  // this call succeeds.
  if (!mkdtemp(pattern.data())) throw RunError(kExitRunFailed, "no folder can be made for the replay's store in " + pattern);
  folder_ = pattern;
}

ReplayStore::~ReplayStore() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do; the folder then stays behind.
  std::filesystem::remove_all(folder_, ec);
}

void RestoreStoredValues(PrefsStore& prefs, const replay::RecordingHeader& header) {
  for (const auto& [key, value] : header.storedValues) {
    // The variant's type picks the setter, so a value returns to the store with the type it was
    // recorded with.
    if (auto* i = std::get_if<int32_t>(&value))
      prefs.SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value))
      prefs.SetFloat(key, *f);
    else
      prefs.SetString(key, std::get<std::string>(value));
  }
}

// Must be called before the game's set-up, or storedValues would include what the game has written
// by then. The seed is passed separately because options.seed is empty when the seed was drawn at
// start.
replay::RecordingHeader HeaderFor(Engine& engine, const RunOptions& options, const PrefsStore& prefs, uint64_t seed) {
  replay::RecordingHeader h;
  h.build = replay::ThisBuild();
  h.seed = seed;
  h.date = engine.clock().startDate().ToText();
  h.fixedStep = engine.clock().fixedStep();
  h.maxRunSeconds = options.maxRunSeconds;
  h.storedValues = prefs.Entries();
  return h;
}

}  // namespace velmo::platform::runner

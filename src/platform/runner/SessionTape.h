#pragma once
// What --record and --replay add to a `velmo run`: reading a recording and
// fixing the session's options from it, a store of its own for the replay,
// the recorder's header, and the end-of-replay verdict.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/replay/Recording.h"
#include "platform/runner/RunOptions.h"

namespace velmo::platform {
class Engine;
}

namespace velmo::platform::runner {

// Reads options.replayPath, refuses a bad file or one of another build
// (RunError, status 2), and sets the options the recording fixes: seed,
// date, run time limit; the bot and the runs table stay off.
replay::Recording LoadReplay(RunOptions& options);

// --replay takes these from the recording, so giving them too is a usage error.
void CheckReplayFlags(const RunOptions& options);

// A temporary folder holding the replay's copy of the store; removed with it.
class ReplayStore {
 public:
  ReplayStore();
  ~ReplayStore();
  ReplayStore(const ReplayStore&) = delete;
  ReplayStore& operator=(const ReplayStore&) = delete;
  std::string prefsPath() const { return folder_ + "/prefs.db"; }

 private:
  std::string folder_;
};

// Puts the recorded starting values into the replay's store.
void RestoreStoredValues(PrefsStore& prefs, const replay::RecordingHeader& header);

// What a recording of this session starts with.
replay::RecordingHeader HeaderFor(Engine& engine, const RunOptions& options, const PrefsStore& prefs, uint64_t seed);

}  // namespace velmo::platform::runner

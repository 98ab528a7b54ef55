#pragma once
// The key-value settings store: int, float and text values by key, read from
// memory. At the end of a frame that changed any, the changed keys go to the
// store's own writer thread, which commits them in one SQLite transaction (WAL;
// where files are copied out whole, the file alone: PrefsDatabase.h), so a
// frame never waits on the disk unless the writer falls kMaxLagFrames behind. Application pause and quit wait for the writer and sync fully.
//
// What it promises: after the process dies at any moment, the file holds every
// value exactly as it stood at the end of one frame, that frame no older than
// the last pause or quit sync and no more than kMaxLagFrames before the last
// frame that ended. A file is only set aside when it is positively broken; one
// that cannot be written is played on read-only (PrefsOpening.h has the rules).
// All calls come from the main thread; the writer thread is the store's own.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/app/EngineService.h"

namespace velmo::platform {

class Log;

using PrefsValue = std::variant<int32_t, float, std::string>;

// The store will not open at all; the message names the path and the reason.
class PrefsRefused : public std::runtime_error {
 public:
  enum class Reason {
    NotAFile,  // the path names a directory, a device, a FIFO...
    InUse,     // another copy of the game, or another process's lock that did not go away
  };
  PrefsRefused(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}
  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

class PrefsStore : public EngineService {
 public:
  // How many frames the writer may lag before the end of a frame waits for it.
  static constexpr uint64_t kMaxLagFrames = 30;

  // Opens (or creates) the store at path. A broken file is set aside and the
  // store starts on defaults; an unwritable one makes it read-only. Throws
  // PrefsRefused as above, and std::runtime_error if the folder cannot be made.
  PrefsStore(std::string path, Log& log);
  ~PrefsStore() override;  // waits for the writer, syncs

  bool HasKey(std::string_view key) const;
  // Typed reads: the default when the key is absent or holds another type.
  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  // The reference stays valid until the key is next set or deleted.
  const std::string& GetString(std::string_view key, const std::string& def) const;
  std::optional<PrefsValue> Get(std::string_view key) const;
  // Every stored value, by key in byte order.
  std::vector<std::pair<std::string, PrefsValue>> Entries() const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Moves on at every Set and DeleteKey, to a number no store of this process
  // has had: a reader that kept a value read at one revision knows it still
  // holds while the revision (of the same store) is the same.
  uint64_t revision() const { return revision_; }

  // Called for every Set, in order (the trace's "prefs" records), before the
  // value is stored. DeleteKey is not reported: a "prefs" record has no form
  // for a removal.
  using WriteListener = std::function<void(std::string_view key, const PrefsValue& value)>;
  void SetWriteListener(WriteListener l);

  // Ends a frame: hands its changes to the writer, and waits for the writer
  // only if a frame kMaxLagFrames back is still not committed.
  void EndFrame();
  // Waits until everything handed over is committed, then checkpoints with a full sync.
  void Sync();
  // Syncs, and while another process's lock is what keeps a commit out, tries
  // again until `patience` has passed. Returns allSaved().
  bool SaveBeforeExit(std::chrono::milliseconds patience);
  // Whether every change so far is on disk: true after a Sync whose commit went
  // through; never true for a read-only store that was changed.
  bool allSaved() const;
  // Whether a failed commit or sync has been reported in the log.
  bool reportedFailures() const;
  // Number of batches the writer has committed so far.
  uint64_t committedBatches() const;
  // The file set aside at open, if the old one was broken; empty otherwise.
  const std::string& setAsidePath() const;
  // Why the store cannot write (it then keeps changes in memory only), or "".
  const std::string& readOnlyReason() const;
  const std::string& path() const;

  void OnFrameEnd() override { EndFrame(); }
  void OnAppPause(bool paused) override {
    if (paused) Sync();
  }
  void OnQuit() override { Sync(); }

 private:
  void NextRevision() { revision_ = ++lastRevision_; }
  struct Impl;
  std::unique_ptr<Impl> impl_;
  uint64_t revision_ = ++lastRevision_;
  static inline uint64_t lastRevision_ = 0;
};

}  // namespace velmo::platform

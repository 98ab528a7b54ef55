#pragma once
// The key-value settings store: int, float and text values by key, read from
// memory. At the end of a frame that changed any, the changed keys go to the
// store's own writer thread, which commits them in one SQLite transaction (WAL),
// so a frame never waits on the disk. Application pause and quit wait for the
// writer and sync fully. A file that cannot be opened or read is set aside
// (renamed with a timestamp), reported in the log, and the store starts empty.
// All calls come from the main thread; the writer thread is the store's own.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/app/EngineService.h"

namespace velmo::platform {

class Log;

using PrefsValue = std::variant<int32_t, float, std::string>;

class PrefsStore : public EngineService {
 public:
  // Opens (or creates) the store at path. Never throws for a broken file: it is
  // set aside and the store starts on defaults. Throws only if no store can be
  // made at path at all (e.g. the folder cannot be created).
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

  // Called for every Set, in order (the trace's "prefs" records), before the
  // value is stored. DeleteKey is not reported: a "prefs" record has no form
  // for a removal.
  using WriteListener = std::function<void(std::string_view key, const PrefsValue& value)>;
  void SetWriteListener(WriteListener l);

  // Hands this frame's changes to the writer; never waits for the disk.
  void EndFrame();
  // Waits until everything handed over is committed, then checkpoints with a full sync.
  void Sync();
  // Whether every change so far is on disk: true after a Sync whose commit went through.
  bool allSaved() const;
  // Number of EndFrame batches the writer has committed so far.
  uint64_t committedBatches() const;
  // The file set aside at open, if the old one was unreadable; empty otherwise.
  const std::string& setAsidePath() const;
  const std::string& path() const;

  void OnFrameEnd() override { EndFrame(); }
  void OnAppPause(bool paused) override {
    if (paused) Sync();
  }
  void OnQuit() override { Sync(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmo::platform

/*
 * Answers reads from a map in memory and keeps a second map, changed, of what the disk still
 * lacks. Setters and DeleteKey update both; EndFrame or Sync gives changed to the writer as one
 * numbered batch, and pending ties that number to its frame so that EndFrame can limit the lag.
 * Without a writer the store is read-only: the map still takes changes, but a hand-over drops them
 * and remembers that something went unsaved.
 */
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsChanges.h"
#include "platform/prefs/PrefsOpening.h"
#include "platform/prefs/PrefsWriter.h"

namespace velmo::platform {
namespace {

// Equal by bits, not by ==: -0.0f must replace 0.0f, and NaN must not look changed forever.
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
  // Must come first: std::get below throws if b holds another type. It also makes int 1 and float
  // 1 differ, so a change of type is stored.
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
  return a == b;
}

}  // namespace

// Member order matters twice. path and log must be ready before opened is built from them, and
// writer, declared after opened, is destroyed first, so its last commit ends while opened.lock is
// still there.
struct PrefsStore::Impl {
  Impl(std::string p, Log& l) : path(std::move(p)), log(l), opened(OpenPrefs(path, log)) {}

  void Set(std::string_view key, PrefsValue value);
  void HandOver();
  void ReportWriterErrors();
  template <class T>
  const T* Find(std::string_view key) const {
    const auto it = values.find(key);
    // get_if gives null for a value of another type, so a missing key and a mistyped one both lead
    // to the caller's default.
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  struct Pending {
    uint64_t batch;
    uint64_t frame;
  };

  std::string path;
  Log& log;
  OpenedPrefs opened;
  PrefsKeyMap<PrefsValue> values;
  // The last state of each key touched since the last hand-over; nullopt stands for a deletion.
  PrefsChanges changed;
  WriteListener listener;
  std::unique_ptr<PrefsWriter> writer;  // null when read-only
  bool unsavedInMemory = false;         // a read-only store was changed
  bool reportedFailures = false;
  uint64_t frame = 0;
  std::vector<Pending> pending;  // batches handed over and not yet seen committed, oldest first (a few at most)
};

void PrefsStore::Impl::Set(std::string_view key, PrefsValue value) {
  // Called before the equality test, so the listener also hears of writes that change nothing.
  if (listener) listener(key, value);
  auto it = values.find(key);
  if (it != values.end() && SameValue(it->second, value)) return;
  // The map gets a copy, because the value itself is moved into changed below.
  if (it == values.end()) it = values.emplace(std::string(key), value).first;
  else it->second = value;
  changed[key] = std::move(value);
}

void PrefsStore::Impl::HandOver() {
  if (changed.empty()) return;
  if (!writer) {
    // Never reset, so allSaved stays false from here on; the values themselves remain readable in
    // the map.
    unsavedInMemory = true;
    changed.clear();
    return;
  }
  pending.push_back({writer->HandOver(changed), frame});
}

void PrefsStore::Impl::ReportWriterErrors() {
  if (!writer) return;
  for (const auto& e : writer->TakeErrors()) {
    log.Error(e);
    reportedFailures = true;
  }
}

PrefsStore::PrefsStore(std::string path, Log& log) : impl_(std::make_unique<Impl>(std::move(path), log)) {
  Impl& s = *impl_;
  // Filled directly rather than through Set, which would mark every loaded row as changed and
  // write it back.
  for (auto& row : s.opened.loaded.rows) s.values.insert_or_assign(std::move(row.key), std::move(row.value));
  for (const auto& key : s.opened.loaded.skippedKeys)
    log.Warning("prefs: ignoring stored value of \"" + key + "\" in " + s.path + ": its type and value disagree");
  s.opened.loaded = {};
  // opened.db is null from here on in either case, so writer is what tells whether the store can
  // write.
  if (s.opened.db) s.writer = std::make_unique<PrefsWriter>(std::move(s.opened.db));
  // At most one batch a frame waits, for no more than kMaxLagFrames frames.
  s.pending.reserve(kMaxLagFrames + 1);
}

PrefsStore::~PrefsStore() {
  // Changes made since the last EndFrame are still in changed, out of reach of the writer's own
  // destructor.
  Sync();
}

bool PrefsStore::HasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

int32_t PrefsStore::GetInt(std::string_view key, int32_t def) const {
  const auto* v = impl_->Find<int32_t>(key);
  return v ? *v : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
  const auto* v = impl_->Find<float>(key);
  return v ? *v : def;
}

const std::string& PrefsStore::GetString(std::string_view key, const std::string& def) const {
  const auto* v = impl_->Find<std::string>(key);
  return v ? *v : def;
}

std::optional<PrefsValue> PrefsStore::Get(std::string_view key) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::nullopt;
  return it->second;
}

std::vector<std::pair<std::string, PrefsValue>> PrefsStore::Entries() const {
  std::vector<std::pair<std::string, PrefsValue>> entries(impl_->values.begin(), impl_->values.end());
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
  NextRevision();
  impl_->Set(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
  NextRevision();
  impl_->Set(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  NextRevision();
  impl_->Set(key, std::string(value));
}

void PrefsStore::DeleteKey(std::string_view key) {
  NextRevision();
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  // Recorded even if the key was set earlier in the same frame; the nullopt then replaces the
  // value waiting there.
  impl_->changed[key] = std::nullopt;
}

void PrefsStore::SetWriteListener(WriteListener l) { impl_->listener = std::move(l); }

void PrefsStore::EndFrame() {
  Impl& s = *impl_;
  ++s.frame;
  s.HandOver();
  if (!s.writer) return;
  if (s.writer->hasErrors()) s.ReportWriterErrors();
  const uint64_t committed = s.writer->committedBatches();
  // Batch numbers rise along the list, so the committed ones form its front: with 4, 5 and 6
  // pending and 5 committed, only 6 stays.
  s.pending.erase(s.pending.begin(), std::find_if(s.pending.begin(), s.pending.end(),
                                                   [committed](const Impl::Pending& p) { return p.batch > committed; }));
  // The bound on what a crash can cost: a slow writer holds the frame up rather than fall further behind.
  if (!s.pending.empty() && s.frame - s.pending.front().frame >= kMaxLagFrames) {
    // A batch handed over in frame 10 is waited for at the end of frame 40, if it is still pending
    // then.
    s.writer->WaitFor(s.pending.front().batch);
    // Dropped even when its commit failed, since WaitFor returns then too; the writer keeps the
    // values for its next attempt.
    s.pending.erase(s.pending.begin());
  }
}

void PrefsStore::Sync() {
  Impl& s = *impl_;
  s.HandOver();
  if (!s.writer) return;
  s.writer->Sync();
  s.pending.clear();
  s.ReportWriterErrors();
}

bool PrefsStore::SaveBeforeExit(std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  Sync();
  // Only a lock is worth waiting out; after another failure, such as a full disk, the loop ends at
  // once. The deadline is checked between Syncs, so a slow one can overrun patience.
  while (impl_->writer && !allSaved() && impl_->writer->failedOnLock() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Sync();
  }
  return allSaved();
}

bool PrefsStore::allSaved() const {
  if (!impl_->writer) return !impl_->unsavedInMemory && impl_->changed.empty();
  // Unsaved changes can wait in changed until the hand-over, or in the writer's inbox after a
  // failed commit.
  return impl_->changed.empty() && !impl_->writer->holdsUnsaved();
}
bool PrefsStore::reportedFailures() const { return impl_->reportedFailures; }
uint64_t PrefsStore::committedBatches() const { return impl_->writer ? impl_->writer->committedBatches() : 0; }
const std::string& PrefsStore::setAsidePath() const { return impl_->opened.setAside; }
const std::string& PrefsStore::readOnlyReason() const { return impl_->opened.readOnlyWhy; }
const std::string& PrefsStore::path() const { return impl_->path; }

}  // namespace velmo::platform

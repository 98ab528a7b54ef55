#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/BrokenFileAside.h"
#include "platform/prefs/PrefsChanges.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsWriter.h"

namespace velmo::platform {
namespace {

// Equal by bits, not by ==: -0.0f must replace 0.0f, and NaN must not look changed forever.
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
  return a == b;
}

}  // namespace

struct PrefsStore::Impl {
  Impl(std::string p, Log& l) : path(std::move(p)), log(l) {}

  std::unique_ptr<PrefsDatabase> OpenOrSetAside();
  void Set(std::string_view key, PrefsValue value);
  void ReportWriterErrors();
  template <class T>
  const T* Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  std::string path;
  Log& log;
  std::string setAside;
  PrefsKeyMap<PrefsValue> values;
  PrefsChanges changed;
  WriteListener listener;
  std::unique_ptr<PrefsWriter> writer;
};

std::unique_ptr<PrefsDatabase> PrefsStore::Impl::OpenOrSetAside() {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) throw std::runtime_error("prefs: cannot create folder " + parent.string() + ": " + ec.message());
  }
  std::string why;
  auto db = PrefsDatabase::Open(path, &why);
  PrefsDatabase::Loaded loaded;
  if (db && !db->Load(&loaded, &why)) db.reset();
  if (!db && !std::filesystem::exists(path))
    throw std::runtime_error("prefs: cannot create settings file " + path + ": " + why);
  if (!db) {
    setAside = SetBrokenFileAside(path);
    log.Error("prefs: cannot read settings file " + path + " (" + why + "); moved it to " + setAside +
              " and starting with empty settings");
    std::string again;
    db = PrefsDatabase::Open(path, &again);
    if (!db) throw std::runtime_error("prefs: cannot create settings file " + path + ": " + again);
    return db;
  }
  for (auto& row : loaded.rows) values.insert_or_assign(std::move(row.key), std::move(row.value));
  for (const auto& key : loaded.skippedKeys)
    log.Warning("prefs: ignoring stored value of \"" + key + "\" in " + path + ": its type and value disagree");
  return db;
}

void PrefsStore::Impl::Set(std::string_view key, PrefsValue value) {
  if (listener) listener(key, value);
  auto it = values.find(key);
  if (it != values.end() && SameValue(it->second, value)) return;
  if (it == values.end()) it = values.emplace(std::string(key), value).first;
  else it->second = value;
  auto ch = changed.find(key);
  if (ch == changed.end()) changed.emplace(std::string(key), std::move(value));
  else ch->second = std::move(value);
}

void PrefsStore::Impl::ReportWriterErrors() {
  for (const auto& e : writer->TakeErrors()) log.Error(e);
}

PrefsStore::PrefsStore(std::string path, Log& log) : impl_(std::make_unique<Impl>(std::move(path), log)) {
  impl_->writer = std::make_unique<PrefsWriter>(impl_->OpenOrSetAside());
}

PrefsStore::~PrefsStore() {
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

void PrefsStore::SetInt(std::string_view key, int32_t value) { impl_->Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { impl_->Set(key, std::string(value)); }

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  impl_->changed.insert_or_assign(std::string(key), std::nullopt);
}

void PrefsStore::SetWriteListener(WriteListener l) { impl_->listener = std::move(l); }

void PrefsStore::EndFrame() {
  if (impl_->writer->hasErrors()) impl_->ReportWriterErrors();
  if (impl_->changed.empty()) return;
  impl_->writer->HandOver(impl_->changed);
}

void PrefsStore::Sync() {
  EndFrame();
  impl_->writer->Sync();
  impl_->ReportWriterErrors();
}

bool PrefsStore::allSaved() const { return impl_->changed.empty() && !impl_->writer->holdsUnsaved(); }
uint64_t PrefsStore::committedBatches() const { return impl_->writer->committedBatches(); }
const std::string& PrefsStore::setAsidePath() const { return impl_->setAside; }
const std::string& PrefsStore::path() const { return impl_->path; }

}  // namespace velmo::platform

#pragma once
// The keys changed since the last hand-over, each with its latest value, or
// nullopt for a deletion. Shared by the store (main thread), the writer thread
// and the database, so a batch moves between them without copying.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace velmo::platform {

// Lets maps keyed by std::string be searched with a string_view without
// building a temporary string on every read.
struct PrefsKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class V>
using PrefsKeyMap = std::unordered_map<std::string, V, PrefsKeyHash, std::equal_to<>>;

using PrefsChange = std::optional<PrefsValue>;

// A frame changes a handful of keys, so the batch is a short list in the order
// the keys were first changed. Clearing keeps every entry's storage (its key
// and text value) for the next batch: a game that writes the same few keys
// frame after frame allocates nothing once the lists have their size.
class PrefsChanges {
 public:
  struct Entry {
    std::string key;
    PrefsChange change;
  };

  // The key's entry, added (as a deletion) when the batch does not hold it yet.
  PrefsChange& operator[](std::string_view key);
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  void clear() { count_ = 0; }
  void swap(PrefsChanges& other) noexcept {
    entries_.swap(other.entries_);
    std::swap(count_, other.count_);
  }

  Entry* begin() { return entries_.data(); }
  Entry* end() { return entries_.data() + count_; }
  const Entry* begin() const { return entries_.data(); }
  const Entry* end() const { return entries_.data() + count_; }

 private:
  std::vector<Entry> entries_;  // the first count_ are the batch; the rest are kept storage
  size_t count_ = 0;
};

// Folds `newer` into `older`: the newer entry wins for a key present in both.
void MergeNewerInto(PrefsChanges& older, PrefsChanges&& newer);

}  // namespace velmo::platform

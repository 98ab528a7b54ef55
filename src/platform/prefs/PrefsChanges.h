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
using PrefsChanges = PrefsKeyMap<PrefsChange>;

// Folds `newer` into `older`: the newer entry wins for a key present in both.
void MergeNewerInto(PrefsChanges& older, PrefsChanges&& newer);

}  // namespace velmo::platform

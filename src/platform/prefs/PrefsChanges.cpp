/*
 * Finds or adds a key's entry by linear search, reusing slots left by earlier batches.
 */
#include "platform/prefs/PrefsChanges.h"

#include <algorithm>

namespace velmo::platform {

PrefsChange& PrefsChanges::operator[](std::string_view key) {
  Entry* const live = end();
  if (Entry* found = std::find_if(begin(), live, [key](const Entry& e) { return e.key == key; }); found != live)
    return found->change;
  if (count_ == entries_.size()) entries_.emplace_back();
  Entry& e = entries_[count_++];
  e.key.assign(key);
  // A reused slot may still hold an earlier batch's value; without the reset it would pass for
  // this key's.
  e.change.reset();
  return e.change;
}

void MergeNewerInto(PrefsChanges& older, PrefsChanges&& newer) {
  for (auto& [key, change] : newer) older[key] = std::move(change);
  newer.clear();
}

}  // namespace velmo::platform

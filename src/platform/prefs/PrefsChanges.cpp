#include "platform/prefs/PrefsChanges.h"

namespace velmo::platform {

void MergeNewerInto(PrefsChanges& older, PrefsChanges&& newer) {
  for (auto& [key, change] : newer) older.insert_or_assign(key, std::move(change));
  newer.clear();
}

}  // namespace velmo::platform

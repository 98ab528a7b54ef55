#pragma once
// The values a frame-by-frame writer stores, each derived from the frame
// number, and the check that a reopened store holds one whole frame's state.

#include <cstdint>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace velmo::prefs_test {

// Frame f (from 1) sets "frame", "half" and "label", one of five "slot<n>"
// keys, and sets "toggle" on even frames and deletes it on odd ones.
void WriteFrame(platform::PrefsStore& store, uint64_t frame);

// The last frame whose values the store holds (0 for none).
uint64_t StoredFrame(const platform::PrefsStore& store);

// "" if the store holds exactly the state after some frame >= atLeast;
// otherwise what is missing or mixed.
std::string CheckWholeFrame(const platform::PrefsStore& store, uint64_t atLeast);

}  // namespace velmo::prefs_test

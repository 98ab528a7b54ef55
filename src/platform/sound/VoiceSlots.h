#pragma once
// A fixed set of voice slots with generations, so a VoiceId names one use of a
// slot: after the slot is reused, the old id no longer resolves.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/sound/AudioOutput.h"

namespace velmo::platform {

class VoiceSlots {
 public:
  static constexpr size_t kCount = 32;

  // The slot an id names, if the id is still current.
  std::optional<size_t> Find(VoiceId voice) const {
    if (voice == kNoVoice) return std::nullopt;
    size_t slot = (voice & 0xffu) - 1;
    if (slot >= kCount || generation_[slot] != voice >> 8) return std::nullopt;
    return slot;
  }
  // A fresh id for slot; every id issued before for it goes stale.
  VoiceId Issue(size_t slot) {
    uint32_t gen = (generation_[slot] + 1) & 0xffffffu;
    generation_[slot] = gen == 0 ? 1 : gen;
    return (generation_[slot] << 8) | static_cast<uint32_t>(slot + 1);
  }

 private:
  std::array<uint32_t, kCount> generation_{};
};

}  // namespace velmo::platform

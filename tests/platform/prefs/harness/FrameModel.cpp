/*
 * Models a store whose contents follow entirely from one frame number, so a reader can tell a
 * whole state from a mixture of two. WriteFrame stores the values for a frame, and CheckWholeFrame
 * reads "frame" back and recomputes what the other keys must hold after it. Slot keys keep older
 * frames, so LastSlotWrite works out which frame each one should still show.
 */
#include "platform/prefs/harness/FrameModel.h"

#include <optional>

namespace velmo::prefs_test {
namespace {

constexpr uint64_t kSlots = 5;

std::string SlotKey(uint64_t slot) { return "slot" + std::to_string(slot); }
std::string Label(uint64_t frame) { return "frame " + std::to_string(frame); }

// The last frame up to g that wrote this slot.
std::optional<uint64_t> LastSlotWrite(uint64_t slot, uint64_t g) {
  // Adding kSlots before subtracting keeps the unsigned value from wrapping, given slot < kSlots.
  // For slot 3 and g = 7, back is (7 + 5 - 3) % 5 = 4, so frame 3 wrote it last. For slot 0 and g
  // = 3, back is 3, which would mean frame 0, and no frame 0 is written.
  if (g < 1) return std::nullopt;
  const uint64_t back = (g + kSlots - slot) % kSlots;
  if (back >= g) return std::nullopt;
  return g - back;
}

std::string Describe(const platform::PrefsStore& store, const std::string& key) {
  const auto v = store.Get(key);
  if (!v) return "absent";
  if (const auto* i = std::get_if<int32_t>(&*v)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&*v)) return std::to_string(*f);
  return "\"" + std::get<std::string>(*v) + "\"";
}

}  // namespace

void WriteFrame(platform::PrefsStore& store, uint64_t frame) {
  const auto f = static_cast<int32_t>(frame);
  store.SetInt("frame", f);
  store.SetFloat("half", static_cast<float>(f) * 0.5f);
  store.SetString("label", Label(frame));
  store.SetInt(SlotKey(frame % kSlots), f);
  if (frame % 2 == 0) store.SetInt("toggle", f);
  else store.DeleteKey("toggle");
}

uint64_t StoredFrame(const platform::PrefsStore& store) {
  return static_cast<uint64_t>(store.GetInt("frame", 0));
}

std::string CheckWholeFrame(const platform::PrefsStore& store, uint64_t atLeast) {
  const uint64_t g = StoredFrame(store);
  if (g < atLeast)
    return "frame " + std::to_string(atLeast) + " was reported committed but the store holds frame " + std::to_string(g);
  const auto mixed = [&](const std::string& key, const std::string& want) {
    return "after frame " + std::to_string(g) + " " + key + " should be " + want + " but is " + Describe(store, key);
  };
  if (g == 0) {
    for (const auto* key : {"half", "label", "toggle"})
      if (store.HasKey(key)) return mixed(key, "absent");
  } else {
    // Exact float comparison works because WriteFrame computes the value with the same conversion
    // and multiplication.
    if (!store.HasKey("half") || store.GetFloat("half", -1) != static_cast<float>(g) * 0.5f)
      return mixed("half", std::to_string(static_cast<float>(g) * 0.5f));
    if (store.GetString("label", "") != Label(g)) return mixed("label", "\"" + Label(g) + "\"");
    const bool toggled = g % 2 == 0;
    if (toggled ? store.GetInt("toggle", -1) != static_cast<int32_t>(g) : store.HasKey("toggle"))
      return mixed("toggle", toggled ? std::to_string(g) : "absent");
  }
  for (uint64_t s = 0; s < kSlots; ++s) {
    const auto last = LastSlotWrite(s, g);
    // Frames are never negative, so the default of -1 makes a missing slot fail the comparison.
    const bool ok = last ? store.GetInt(SlotKey(s), -1) == static_cast<int32_t>(*last) : !store.HasKey(SlotKey(s));
    if (!ok) return mixed(SlotKey(s), last ? std::to_string(*last) : "absent");
  }
  return "";
}

}  // namespace velmo::prefs_test

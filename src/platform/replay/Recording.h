#pragma once
// A recorded session in memory: what the run started from (build, seed, date,
// stored values) and every input it received, each stamped with its frame,
// plus the state fingerprints taken along the way. RecordingFile reads and
// writes it; the Recorder fills it in as the game runs and the Replayer feeds it back.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/java/HostInbox.h"
#include "platform/math/Vec.h"
#include "platform/prefs/PrefsStore.h"

namespace velmo::platform::replay {

struct BuildIdentity {
  std::string version;     // "1.2.0"
  std::string sourceHash;  // hex digest of the sources the build was made from
  bool operator==(const BuildIdentity&) const = default;
};

struct RecordingHeader {
  BuildIdentity build;
  uint64_t seed = 0;
  std::string date;  // "YYYY-MM-DD HH:MM:SS", the local date and time at start
  bool fixedStep = true;
  double maxRunSeconds = 600;
  std::vector<std::pair<std::string, PrefsValue>> storedValues;  // by key
};

struct PointerRecord {
  uint64_t frame = 0;  // the frame whose input step first saw it
  Input::Kind kind = Input::Kind::Move;
  Vec2 position{};
};

struct PauseRecord {
  uint64_t frame = 0;
  bool paused = false;
  bool inFrame = false;  // made during `frame`; otherwise after it, before the next
};

struct HostBatchRecord {
  uint64_t frame = 0;  // delivered at this frame's message step
  std::vector<HostMessage> messages;
  uint64_t overflowDropped = 0;
};

// One call the game made on the Java bridge and what it got back.
struct HostCallRecord {
  enum class Op : uint8_t { FindClass, StaticField, Void, String, Boolean };
  enum class Outcome : uint8_t { Done, Failed, Null, Text, False, True, Found, Missing };

  uint64_t frame = 0;      // main thread: the frame it was made in; UI thread: the frame it ran at
  bool onUiThread = false;  // made by work the game posted with runOnUiThread
  Op op = Op::Void;
  std::string name;  // the class, field or method
  Outcome outcome = Outcome::Done;
  std::string text;  // the answer, or the failure's message
};

struct OverlayRecord {
  uint64_t frame = 0;
  bool shown = false;
};

// A slider set to a value, as a script's `set` does (the player's drag of it).
struct SliderRecord {
  uint64_t frame = 0;
  std::string control;  // its name, as the script gave it: "GameSettingMenu/sliderSensitivity"
  float value = 0;
};

struct Checkpoint {
  uint64_t frame = 0;
  std::vector<std::pair<std::string, std::string>> fields;  // name, value as text
};

struct Recording {
  RecordingHeader header;
  std::vector<PointerRecord> pointer;
  std::vector<PauseRecord> pauses;
  std::vector<HostBatchRecord> hostMessages;
  std::vector<HostCallRecord> hostCalls;
  std::vector<OverlayRecord> overlays;
  std::vector<SliderRecord> sliders;
  std::vector<uint32_t> frameMicros;  // the real time of frame 1, 2, ... when not fixed-step
  std::vector<Checkpoint> checkpoints;
  uint64_t frames = 0;  // frames played
};

}  // namespace velmo::platform::replay

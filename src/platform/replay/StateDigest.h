#pragma once
// A snapshot of the game state as named fields of text, taken every 60 frames
// of a recording and compared field by field on replay, so a mismatch can say
// what differs. Small parts are kept as values (exact, shortest round-trip
// text); big parts as 64-bit fingerprints.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/replay/Recording.h"

namespace velmo::platform {
class Engine;
}

namespace velmo::platform::replay {

// FNV-1a over the exact bytes of what is mixed in.
class Fingerprint {
 public:
  void Mix(std::string_view bytes);
  void Mix(double v);
  void Mix(int64_t v);
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

class StateDigest {
 public:
  void Text(std::string_view name, std::string value);
  void Number(std::string_view name, double v);
  void Integer(std::string_view name, int64_t v);
  void Vector(std::string_view name, Vec3 v);
  void Hash(std::string_view name, uint64_t v);

  std::vector<std::pair<std::string, std::string>>& fields() { return fields_; }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// The game's part of the state (ball, pieces, counters, phase).
using GameDigest = std::function<void(Engine& engine, StateDigest& digest)>;

// The engine's part (game time, the random source, every object of the scene)
// followed by the game's.
Checkpoint TakeCheckpoint(Engine& engine, const GameDigest& game);

// "ball.position: recorded 1 2 3, replayed 1 2 4; random: ..."; empty when
// every field is the same.
std::string Differences(const Checkpoint& recorded, const Checkpoint& replayed);

// Checkpoints are taken at every multiple of this many frames, and at the last frame.
inline constexpr uint64_t kCheckpointFrames = 60;

}  // namespace velmo::platform::replay

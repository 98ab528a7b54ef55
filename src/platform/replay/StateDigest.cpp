/*
 * Turns engine and game state into named text fields and lists where two such snapshots differ.
 * TakeCheckpoint collects the engine's fields first, folding the whole scene into one fingerprint,
 * then lets the game's callback append its own. Differences pairs fields by position, so recording
 * and replay must add the same fields in the same order.
 */
#include "platform/replay/StateDigest.h"

#include <bit>
#include <charconv>
#include <cstdio>

#include "platform/app/Engine.h"

namespace velmo::platform::replay {
namespace {

// The shortest text that reads back as the same double, so 0.1 stays "0.1" and equal text means
// equal value. It needs at most 24 characters, so 32 are enough.
std::string Shortest(double v) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : "?";
}

std::string Hex(uint64_t v) {
  // 16 digits and the closing zero; 255 becomes 00000000000000ff.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
  return buffer;
}

// Every object in the order it was made: its name, whether it is active, and
// where it is. Creation order does not depend on addresses, so this repeats.
uint64_t SceneFingerprint(const Scene& scene) {
  Fingerprint f;
  for (const auto& object : scene.objects()) {
    f.Mix(object->name());
    // The cast selects the integer overload of Mix.
    f.Mix(static_cast<int64_t>(object->activeInHierarchy()));
    const Vec3 p = object->transform().position();
    f.Mix(static_cast<double>(p.x));
    f.Mix(static_cast<double>(p.y));
    f.Mix(static_cast<double>(p.z));
  }
  return f.value();
}

}  // namespace

void Fingerprint::Mix(std::string_view bytes) {
  // Read as unsigned char, so bytes above 0x7F are not sign-extended into the upper bits of the
  // hash.
  for (unsigned char c : bytes) h_ = (h_ ^ c) * 1099511628211ull;
  h_ = (h_ ^ 0xFF) * 1099511628211ull;  // a separator, so "ab"+"c" differs from "a"+"bc"
}

// Mixes the bit pattern, not the number, so 0.0 and -0.0 give different fingerprints.
void Fingerprint::Mix(double v) { Mix(static_cast<int64_t>(std::bit_cast<uint64_t>(v))); }

void Fingerprint::Mix(int64_t v) {
  // Takes the lowest byte first by shifting, so the result does not depend on the machine's byte
  // order.
  for (int i = 0; i < 8; ++i) h_ = (h_ ^ ((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF)) * 1099511628211ull;
}

void StateDigest::Text(std::string_view name, std::string value) { fields_.emplace_back(name, std::move(value)); }
void StateDigest::Number(std::string_view name, double v) { Text(name, Shortest(v)); }
void StateDigest::Integer(std::string_view name, int64_t v) { Text(name, std::to_string(v)); }
void StateDigest::Vector(std::string_view name, Vec3 v) {
  Text(name, Shortest(v.x) + " " + Shortest(v.y) + " " + Shortest(v.z));
}
void StateDigest::Hash(std::string_view name, uint64_t v) { Text(name, Hex(v)); }

Checkpoint TakeCheckpoint(Engine& engine, const GameDigest& game) {
  StateDigest d;
  d.Number("time", engine.clock().time());
  d.Hash("random", engine.random().StateFingerprint());
  d.Integer("objects", static_cast<int64_t>(engine.scene().objectCount()));
  d.Hash("scene", SceneFingerprint(engine.scene()));
  // The game's part is optional: an empty function would throw if called.
  if (game) game(engine, d);
  return {engine.clock().frameCount(), std::move(d.fields())};
}

std::string Differences(const Checkpoint& recorded, const Checkpoint& replayed) {
  std::string out;
  auto add = [&](const std::string& text) { out += (out.empty() ? "" : "; ") + text; };
  // Runs to the end of the longer list, so fields that only one side has are reported too.
  for (size_t i = 0; i < recorded.fields.size() || i < replayed.fields.size(); ++i) {
    if (i >= recorded.fields.size()) {
      add(replayed.fields[i].first + ": not recorded");
      continue;
    }
    // The length test must come first, as it guards the index into the replayed fields.
    if (i >= replayed.fields.size() || recorded.fields[i].first != replayed.fields[i].first) {
      add(recorded.fields[i].first + ": not in the replayed state");
      continue;
    }
    if (recorded.fields[i].second != replayed.fields[i].second)
      add(recorded.fields[i].first + ": recorded " + recorded.fields[i].second + ", replayed " +
          replayed.fields[i].second);
  }
  return out;
}

}  // namespace velmo::platform::replay

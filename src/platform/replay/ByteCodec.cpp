/*
 * Appends numbers and texts to a string as bytes, and reads them back through ByteReader. The
 * bytes carry no type marks, so reads must follow the order and types of the writes. ByteReader's
 * reads all end in Raw, the one place that checks the bounds and moves the offset.
 */
#include "platform/replay/ByteCodec.h"

#include <array>
#include <bit>
#include <cstring>

namespace velmo::platform::replay {
namespace {

// Longest text a recording holds: host texts are capped at 4 KiB, keys and names are short.
constexpr uint64_t kMaxText = 1u << 16;

void PutLittle(std::string& out, uint64_t bits, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// Each entry is one byte value's remainder after eight shifts, low bit first, so Crc32 can take a
// whole byte per step.
std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

}  // namespace

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02. Zero still takes one byte.
void PutVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

void PutSigned(std::string& out, int64_t v) {
  // Zig-zag moves the sign into the lowest bit, so small negatives stay short: 0, -1, 1, -2 become
  // 0, 1, 2, 3.
  PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

void PutFloat(std::string& out, float v) { PutLittle(out, std::bit_cast<uint32_t>(v), 4); }
void PutDouble(std::string& out, double v) { PutLittle(out, std::bit_cast<uint64_t>(v), 8); }

void PutText(std::string& out, std::string_view text) {
  PutVarint(out, text.size());
  out.append(text);
}

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void ByteReader::Fail(const std::string& text) const {
  throw RecordingError("byte " + std::to_string(at_) + ": " + text);
}

std::string_view ByteReader::Raw(size_t count, std::string_view what) {
  // Compares count with the bytes left, as at_ + count could overflow. The second test catches a
  // starting offset past the end, where the subtraction wraps to a huge number.
  if (bytes_.size() - at_ < count || at_ > bytes_.size())
    Fail("the file ends inside " + std::string(what) + " (truncated)");
  std::string_view raw = bytes_.substr(at_, count);
  at_ += count;
  return raw;
}

uint8_t ByteReader::Byte(std::string_view what) { return static_cast<uint8_t>(Raw(1, what)[0]); }

uint64_t ByteReader::Varint(std::string_view what) {
  uint64_t v = 0;
  // Ten bytes at most: shifts 0 to 63 cover all 64 bits.
  for (int shift = 0; shift < 64; shift += 7) {
    const uint8_t b = Byte(what);
    v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return v;
  }
  Fail(std::string(what) + " is not a number (too long)");
}

int64_t ByteReader::Signed(std::string_view what) {
  const uint64_t z = Varint(what);
  return static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
}

uint32_t ByteReader::Fixed32(std::string_view what) {
  std::string_view raw = Raw(4, what);
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(raw[static_cast<size_t>(i)]);
  return bits;
}

float ByteReader::Float(std::string_view what) { return std::bit_cast<float>(Fixed32(what)); }

double ByteReader::Double(std::string_view what) {
  // Separate statements fix the reading order: the low half was written first.
  const uint64_t low = Fixed32(what);
  const uint64_t high = Fixed32(what);
  return std::bit_cast<double>(low | (high << 32));
}

std::string ByteReader::Text(std::string_view what) {
  const uint64_t size = Varint(what);
  if (size > kMaxText) Fail(std::string(what) + " is " + std::to_string(size) + " bytes long, over the limit");
  return std::string(Raw(static_cast<size_t>(size), what));
}

}  // namespace velmo::platform::replay

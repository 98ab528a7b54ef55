#pragma once
// The byte-level pieces of a recording: unsigned and zig-zag varints,
// little-endian floats, length-prefixed texts, and CRC-32. ByteReader checks
// every read against the end of its bytes and says at which byte it failed.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmo::platform::replay {

// A recording that cannot be read; the text says what is wrong and where.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void PutVarint(std::string& out, uint64_t v);
void PutSigned(std::string& out, int64_t v);
void PutFloat(std::string& out, float v);
void PutDouble(std::string& out, double v);
void PutText(std::string& out, std::string_view text);

uint32_t Crc32(std::string_view bytes);

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes, size_t offset = 0) : bytes_(bytes), at_(offset) {}

  bool atEnd() const { return at_ >= bytes_.size(); }
  size_t offset() const { return at_; }

  uint8_t Byte(std::string_view what);
  uint64_t Varint(std::string_view what);
  int64_t Signed(std::string_view what);
  float Float(std::string_view what);
  double Double(std::string_view what);
  uint32_t Fixed32(std::string_view what);
  std::string Text(std::string_view what);
  std::string_view Raw(size_t count, std::string_view what);

  // Throws RecordingError "byte N: <text>" at the current offset.
  [[noreturn]] void Fail(const std::string& text) const;

 private:
  std::string_view bytes_;
  size_t at_;
};

}  // namespace velmo::platform::replay

#pragma once
// The recording file, format version 1 (the README documents it byte by byte):
//
//   "VELMOREC" u8:version  header  u32:CRC-32 of the header  record...  end
//
// Each record is u8:kind, varint:frames since the previous record, then its
// own fields. The encoder streams records as they happen; the reader takes a
// whole file and checks every part of it, so a damaged, truncated or edited
// file is refused with a RecordingError that says what is wrong and where.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replay/ByteCodec.h"
#include "platform/replay/Recording.h"

namespace velmo::platform::replay {

inline constexpr std::string_view kRecordingMagic = "VELMOREC";
inline constexpr uint8_t kRecordingVersion = 1;

class RecordingEncoder {
 public:
  // The magic, the version and the checksummed header.
  static std::string Header(const RecordingHeader& header);

  // Each appends one record to bytes(). A record stamped earlier than the
  // previous one (work the host's UI thread did late) takes its frame.
  void Pointer(const PointerRecord& r);
  void Pause(const PauseRecord& r);
  void HostBatch(const HostBatchRecord& r);
  void HostCall(const HostCallRecord& r);
  void Overlay(const OverlayRecord& r);
  void Slider(const SliderRecord& r);
  void FrameTime(uint64_t frame, uint32_t micros);
  void Checkpoint(const replay::Checkpoint& c);
  void End(uint64_t frames);

  std::string& bytes() { return bytes_; }

 private:
  void Begin(uint8_t kind, uint64_t frame);

  std::string bytes_;
  uint64_t lastFrame_ = 0;
  uint64_t records_ = 0;
  Vec2 lastPointer_{};
  std::vector<std::string> fieldNames_;
};

// A whole recording as a file's bytes: what the encoder streams, in frame order.
std::string EncodeRecording(const Recording& recording);

// Throws RecordingError naming what is wrong.
Recording ReadRecording(std::string_view bytes);
// The same for a file; a file that cannot be read is a RecordingError too.
Recording LoadRecording(const std::string& path);

}  // namespace velmo::platform::replay

/*
 * Turns a Recording into the bytes of a recording file and back. Writing goes through
 * RecordingEncoder, whose Begin opens every record with its kind and the frames passed since the
 * last one; reading checks the header first and then hands the rest to RecordReader. Both sides
 * carry the same running state (last frame, record count, last pointer position, current field
 * names), because records leave out what the previous ones already told. A change to how one side
 * updates that state must be made on the other too.
 */
#include "platform/replay/RecordingFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/replay/ByteCodec.h"
#include "platform/time/Clock.h"

namespace velmo::platform::replay {
namespace {

// These numbers are stored in files, so renumbering one would make existing recordings unreadable.
// A new kind needs a case in ReadRecord and a method in the encoder.
enum Kind : uint8_t {
  kDown = 1,
  kMove = 2,
  kUp = 3,
  kBack = 4,
  kMoveX = 5,  // a move that keeps the pointer's height
  kPause = 6,
  kHostBatch = 7,
  kHostCall = 8,
  kOverlay = 9,
  kFrameTime = 10,
  kFieldNames = 11,
  kCheckpoint = 12,
  kSlider = 13,
  kEnd = 0xFF,
};

// Stored as the byte before each stored value; PutValue and ReadValue must agree on it.
enum ValueType : uint8_t { kInt = 0, kFloat = 1, kText = 2 };

// A frame needs no more than this to be believed: ten seconds.
constexpr uint64_t kMaxFrameMicros = 10'000'000;

void PutValue(std::string& out, const PrefsValue& value) {
  if (auto* i = std::get_if<int32_t>(&value)) {
    out.push_back(static_cast<char>(kInt));
    PutSigned(out, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    out.push_back(static_cast<char>(kFloat));
    PutFloat(out, *f);
  } else {
    out.push_back(static_cast<char>(kText));
    PutText(out, std::get<std::string>(value));
  }
}

PrefsValue ReadValue(ByteReader& in, const std::string& key) {
  switch (in.Byte("a stored value's type")) {
    case kInt: {
      const int64_t v = in.Signed("a stored int");
      // The varint can hold 64 bits, so the range is checked before the cast; 2147483648, one
      // above the largest int, is refused instead of wrapping to a negative value.
      if (v < INT32_MIN || v > INT32_MAX) in.Fail("stored value \"" + key + "\" is out of an int's range");
      return static_cast<int32_t>(v);
    }
    case kFloat: return in.Float("a stored float");
    case kText: return in.Text("a stored text");
    // Nothing is returned after the switch, so this relies on Fail throwing.
    default: in.Fail("stored value \"" + key + "\" has an unknown type");
  }
}

Vec2 ReadPosition(ByteReader& in, float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) in.Fail("a pointer position is not a finite number");
  return {x, y};
}

// Decodes the records after the header in a single pass. Each record is read against what earlier
// ones left in the fields below, so none can be skipped or read out of order.
class RecordReader {
 public:
  RecordReader(std::string_view bytes, size_t offset) : in_(bytes, offset) {}

  void ReadAll(Recording& r) {
    for (;;) {
      if (in_.atEnd())
        in_.Fail("the file ends without its end record (truncated, or not written to the end)");
      // Kept so that an unknown kind is reported at the kind byte itself, not at the position
      // after the frame count.
      const size_t start = in_.offset();
      const uint8_t kind = in_.Byte("a record's kind");
      // Frames are stored as differences: 3, 0, 2 give frames 3, 3 and 5. The end record has one
      // as well, so it is added before the kind is looked at.
      frame_ += in_.Varint("a record's frame");
      if (kind == kEnd) {
        ReadEnd(r);
        return;
      }
      // The end record is not counted, just as Begin leaves it out of the total it writes.
      ++records_;
      ReadRecord(kind, start, r);
    }
  }

 private:
  void ReadRecord(uint8_t kind, size_t start, Recording& r) {
    switch (kind) {
      case kDown:
      case kMove:
      case kUp: {
        const float x = in_.Float("a pointer x"), y = in_.Float("a pointer y");
        const Input::Kind k = kind == kDown ? Input::Kind::Down : kind == kMove ? Input::Kind::Move : Input::Kind::Up;
        pointer_ = ReadPosition(in_, x, y);
        r.pointer.push_back({frame_, k, pointer_});
        return;
      }
      case kMoveX:
        // Takes the height from the last Down, Move or Up; a Back record in between leaves it
        // alone.
        pointer_ = ReadPosition(in_, in_.Float("a pointer x"), pointer_.y);
        r.pointer.push_back({frame_, Input::Kind::Move, pointer_});
        return;
      case kBack: r.pointer.push_back({frame_, Input::Kind::Back, {}}); return;
      case kPause: {
        const uint8_t bits = in_.Byte("a pause");
        // Only two bits have a meaning: 1 for paused and 2 for made during the frame, so 3 is a
        // pause made within its frame.
        if (bits > 3) in_.Fail("a pause record holds " + std::to_string(bits));
        r.pauses.push_back({frame_, (bits & 1) != 0, (bits & 2) != 0});
        return;
      }
      case kSlider: {
        // The braces matter: they make the name be read before the value, as the file has them.
        // Function arguments in parentheses could be evaluated in either order.
        SliderRecord s{frame_, in_.Text("a slider's name"), in_.Float("a slider's value")};
        if (!std::isfinite(s.value)) in_.Fail("a slider's value is not a finite number");
        r.sliders.push_back(std::move(s));
        return;
      }
      case kHostBatch: ReadHostBatch(r); return;
      case kHostCall: ReadHostCall(r); return;
      case kOverlay: {
        const uint8_t shown = in_.Byte("an overlay record");
        if (shown > 1) in_.Fail("an overlay record holds " + std::to_string(shown));
        r.overlays.push_back({frame_, shown == 1});
        return;
      }
      case kFrameTime: {
        const uint64_t micros = in_.Varint("a frame time");
        // Frame times must run from 1 without gaps or repeats, since the vector keeps no frame
        // numbers. After four times have been read, only one for frame 5 is accepted.
        if (frame_ != r.frameMicros.size() + 1)
          in_.Fail("the time of frame " + std::to_string(frame_) + " follows that of frame " +
                   std::to_string(r.frameMicros.size()));
        if (micros == 0 || micros > kMaxFrameMicros)
          in_.Fail("frame " + std::to_string(frame_) + " took " + std::to_string(micros) + " microseconds");
        r.frameMicros.push_back(static_cast<uint32_t>(micros));
        return;
      }
      case kFieldNames: {
        const uint64_t n = in_.Varint("the number of state fields");
        if (n > 256) in_.Fail("a state holds " + std::to_string(n) + " fields");
        // A new list replaces the old one and holds for the checkpoints that follow, until the
        // next list.
        names_.clear();
        for (uint64_t i = 0; i < n; ++i) names_.push_back(in_.Text("a state field's name"));
        return;
      }
      case kCheckpoint: {
        const uint64_t n = in_.Varint("the number of state values");
        // Values are matched to names by position alone, so a different count would put values
        // under the wrong names.
        if (n != names_.size())
          in_.Fail("a state at frame " + std::to_string(frame_) + " has " + std::to_string(n) + " values for " +
                   std::to_string(names_.size()) + " names");
        Checkpoint c{frame_, {}};
        for (const std::string& name : names_) c.fields.emplace_back(name, in_.Text("a state value"));
        r.checkpoints.push_back(std::move(c));
        return;
      }
      default: throw RecordingError("byte " + std::to_string(start) + ": unknown record kind " + std::to_string(kind));
    }
  }

  void ReadHostBatch(Recording& r) {
    const uint64_t n = in_.Varint("the number of host messages");
    // Checked before the loop, so a damaged count cannot make it build a huge batch.
    if (n > HostInbox::kMaxPending) in_.Fail("a frame holds " + std::to_string(n) + " host messages");
    HostBatchRecord batch{frame_, {}, 0};
    for (uint64_t i = 0; i < n; ++i) {
      HostMessage m;
      m.object = in_.Text("a host message's object");
      m.method = in_.Text("a host message's method");
      m.arg = in_.Text("a host message's argument");
      m.rejection = in_.Text("a host message's refusal");
      batch.messages.push_back(std::move(m));
    }
    batch.overflowDropped = in_.Varint("the number of host messages dropped");
    r.hostMessages.push_back(std::move(batch));
  }

  void ReadHostCall(Recording& r) {
    using Op = HostCallRecord::Op;
    using Outcome = HostCallRecord::Outcome;
    const uint8_t opBits = in_.Byte("a host call");
    HostCallRecord c;
    c.frame = frame_;
    c.onUiThread = (opBits & 0x80) != 0;
    // The top bit marks the UI thread and the other seven hold the operation: 0x83 is a String
    // call made by posted work. The bound relies on Boolean being the last Op, as the outcome
    // check below relies on Missing being the last Outcome.
    if ((opBits & 0x7F) > static_cast<uint8_t>(Op::Boolean)) in_.Fail("unknown host call " + std::to_string(opBits));
    c.op = static_cast<Op>(opBits & 0x7F);
    c.name = in_.Text("a host call's name");
    const uint8_t outcome = in_.Byte("a host call's outcome");
    if (outcome > static_cast<uint8_t>(Outcome::Missing)) in_.Fail("unknown host call outcome " + std::to_string(outcome));
    c.outcome = static_cast<Outcome>(outcome);
    // Only these two outcomes carry text. HostCall writes it under the same condition, and a
    // mismatch would shift every later read.
    if (c.outcome == Outcome::Failed || c.outcome == Outcome::Text) c.text = in_.Text("a host call's answer");
    r.hostCalls.push_back(std::move(c));
  }

  void ReadEnd(Recording& r) {
    r.frames = in_.Varint("the number of frames");
    const uint64_t records = in_.Varint("the number of records");
    // frame_ already includes the end record's own difference here, so the total must reach the
    // frame of the last record.
    if (r.frames < frame_) in_.Fail("the end record says " + std::to_string(r.frames) + " frames, after records of frame " + std::to_string(frame_));
    if (records != records_)
      in_.Fail("the end record counts " + std::to_string(records) + " records, the file holds " +
               std::to_string(records_) + " (records were added or taken out)");
    if (!in_.atEnd()) in_.Fail("there is more after the end record");
    // With real frame times the replay needs one for each frame played. A fixed-step recording is
    // not held to this count.
    if (!r.header.fixedStep && r.frameMicros.size() != r.frames)
      in_.Fail("the times of " + std::to_string(r.frameMicros.size()) + " frames are given, for " +
               std::to_string(r.frames) + " frames played");
  }

  ByteReader in_;
  // The frame of the record being read, summed from the differences.
  uint64_t frame_ = 0;
  uint64_t records_ = 0;
  // The position that a kMoveX record takes its height from; it mirrors the encoder's lastPointer_
  // and starts from the same default.
  Vec2 pointer_{};
  std::vector<std::string> names_;
};

// Reads the fields in the order RecordingEncoder::Header writes them. The header stores no length,
// so ReadRecording learns where it ends from where this stops.
RecordingHeader ReadHeader(ByteReader& in) {
  RecordingHeader h;
  h.build.version = in.Text("the version");
  h.build.sourceHash = in.Text("the source hash");
  h.seed = in.Varint("the seed");
  h.date = in.Text("the date");
  if (!LocalDateTime::Parse(h.date)) in.Fail("the date \"" + h.date + "\" is not a date");
  const uint8_t flags = in.Byte("the flags");
  // Bit 0 is the fixed step; any other bit is refused rather than ignored.
  if (flags > 1) in.Fail("unknown flags " + std::to_string(flags));
  h.fixedStep = (flags & 1) != 0;
  h.maxRunSeconds = in.Double("the run time limit");
  // Written as a negation so that NaN, which fails every comparison, is refused along with zero
  // and negative limits.
  if (!(h.maxRunSeconds > 0)) in.Fail("the run time limit is not above 0");
  const uint64_t n = in.Varint("the number of stored values");
  for (uint64_t i = 0; i < n; ++i) {
    std::string key = in.Text("a stored key");
    PrefsValue value = ReadValue(in, key);
    h.storedValues.emplace_back(std::move(key), std::move(value));
  }
  return h;
}

}  // namespace

std::string RecordingEncoder::Header(const RecordingHeader& h) {
  std::string body;
  PutText(body, h.build.version);
  PutText(body, h.build.sourceHash);
  PutVarint(body, h.seed);
  PutText(body, h.date);
  body.push_back(static_cast<char>(h.fixedStep ? 1 : 0));
  PutDouble(body, h.maxRunSeconds);
  PutVarint(body, h.storedValues.size());
  for (const auto& [key, value] : h.storedValues) {
    PutText(body, key);
    PutValue(body, value);
  }
  std::string out(kRecordingMagic);
  out.push_back(static_cast<char>(kRecordingVersion));
  out += body;
  // The checksum covers the fields alone, not the magic or version, and goes out lowest byte
  // first: 0x11223344 is written as 44 33 22 11.
  const uint32_t crc = Crc32(body);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return out;
}

// Opens a record; the caller appends its fields right after. Every record must start here, or the
// frame differences and the record count go wrong.
void RecordingEncoder::Begin(uint8_t kind, uint64_t frame) {
  // The difference is unsigned, so a step back would wrap to a huge number. After a record at
  // frame 5, one stamped 3 is written as frame 5 with a difference of 0.
  if (frame < lastFrame_) frame = lastFrame_;
  bytes_.push_back(static_cast<char>(kind));
  PutVarint(bytes_, frame - lastFrame_);
  lastFrame_ = frame;
  if (kind != kEnd) ++records_;
}

void RecordingEncoder::Pointer(const PointerRecord& r) {
  switch (r.kind) {
    case Input::Kind::Back: Begin(kBack, r.frame); return;
    case Input::Kind::Move:
      // A move that keeps its height is stored with x alone. The comparison is exact, as the
      // reader reuses the earlier y unchanged.
      if (r.position.y == lastPointer_.y) {
        Begin(kMoveX, r.frame);
        PutFloat(bytes_, r.position.x);
        lastPointer_ = r.position;
        return;
      }
      Begin(kMove, r.frame);
      break;
    case Input::Kind::Down: Begin(kDown, r.frame); break;
    case Input::Kind::Up: Begin(kUp, r.frame); break;
  }
  PutFloat(bytes_, r.position.x);
  PutFloat(bytes_, r.position.y);
  lastPointer_ = r.position;
}

void RecordingEncoder::Pause(const PauseRecord& r) {
  Begin(kPause, r.frame);
  bytes_.push_back(static_cast<char>((r.paused ? 1 : 0) | (r.inFrame ? 2 : 0)));
}

void RecordingEncoder::HostBatch(const HostBatchRecord& r) {
  Begin(kHostBatch, r.frame);
  PutVarint(bytes_, r.messages.size());
  for (const HostMessage& m : r.messages) {
    PutText(bytes_, m.object);
    PutText(bytes_, m.method);
    PutText(bytes_, m.arg);
    PutText(bytes_, m.rejection);
  }
  PutVarint(bytes_, r.overflowDropped);
}

void RecordingEncoder::HostCall(const HostCallRecord& r) {
  Begin(kHostCall, r.frame);
  bytes_.push_back(static_cast<char>(static_cast<uint8_t>(r.op) | (r.onUiThread ? 0x80 : 0)));
  PutText(bytes_, r.name);
  bytes_.push_back(static_cast<char>(r.outcome));
  if (r.outcome == HostCallRecord::Outcome::Failed || r.outcome == HostCallRecord::Outcome::Text)
    PutText(bytes_, r.text);
}

void RecordingEncoder::Overlay(const OverlayRecord& r) {
  Begin(kOverlay, r.frame);
  bytes_.push_back(static_cast<char>(r.shown ? 1 : 0));
}

void RecordingEncoder::Slider(const SliderRecord& r) {
  Begin(kSlider, r.frame);
  PutText(bytes_, r.control);
  PutFloat(bytes_, r.value);
}

void RecordingEncoder::FrameTime(uint64_t frame, uint32_t micros) {
  Begin(kFrameTime, frame);
  PutVarint(bytes_, micros);
}

// Writes the field names only when they differ from the last list written, in number, spelling or
// order, so a run of like checkpoints stores just values. The list is a record of its own and is
// counted as one.
void RecordingEncoder::Checkpoint(const replay::Checkpoint& c) {
  bool sameNames = c.fields.size() == fieldNames_.size();
  for (size_t i = 0; sameNames && i < c.fields.size(); ++i) sameNames = c.fields[i].first == fieldNames_[i];
  if (!sameNames) {
    Begin(kFieldNames, c.frame);
    PutVarint(bytes_, c.fields.size());
    fieldNames_.clear();
    for (const auto& [name, value] : c.fields) {
      PutText(bytes_, name);
      fieldNames_.push_back(name);
    }
  }
  Begin(kCheckpoint, c.frame);
  PutVarint(bytes_, c.fields.size());
  for (const auto& [name, value] : c.fields) PutText(bytes_, value);
}

void RecordingEncoder::End(uint64_t frames) {
  // The total is written in full after the frame difference, so the reader can check one against
  // the other.
  Begin(kEnd, frames);
  PutVarint(bytes_, frames);
  PutVarint(bytes_, records_);
}

// Gathers the streams into one list, sorts it by frame and replays it through an encoder. The
// stream numbers only pick the method to call; among records of the same frame the order is that
// of the add calls below.
std::string EncodeRecording(const Recording& r) {
  // Every record as (frame, stream, index), streams kept in their own order.
  struct Entry {
    uint64_t frame;
    int stream;
    size_t index;
  };
  std::vector<Entry> entries;
  auto add = [&](int stream, const auto& list) {
    for (size_t i = 0; i < list.size(); ++i) entries.push_back({list[i].frame, stream, i});
  };
  add(0, r.pointer);
  add(1, r.pauses);
  add(2, r.hostMessages);
  add(3, r.hostCalls);
  add(4, r.overlays);
  add(7, r.sliders);
  add(6, r.checkpoints);
  // Frame times carry no frame of their own: index 0 belongs to frame 1. Being added last, a
  // frame's time comes after its other records.
  for (size_t i = 0; i < r.frameMicros.size(); ++i) entries.push_back({i + 1, 5, i});
  // The sort must be stable, or two pointer events of one frame could change places.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
  RecordingEncoder e;
  for (const Entry& x : entries) {
    switch (x.stream) {
      case 0: e.Pointer(r.pointer[x.index]); break;
      case 1: e.Pause(r.pauses[x.index]); break;
      case 2: e.HostBatch(r.hostMessages[x.index]); break;
      case 3: e.HostCall(r.hostCalls[x.index]); break;
      case 4: e.Overlay(r.overlays[x.index]); break;
      case 5: e.FrameTime(x.frame, r.frameMicros[x.index]); break;
      case 7: e.Slider(r.sliders[x.index]); break;
      default: e.Checkpoint(r.checkpoints[x.index]); break;
    }
  }
  e.End(r.frames);
  return RecordingEncoder::Header(r.header) + e.bytes();
}

Recording ReadRecording(std::string_view bytes) {
  if (!bytes.starts_with(kRecordingMagic)) throw RecordingError("this is not a velmo recording (it does not start with VELMOREC)");
  ByteReader in(bytes, kRecordingMagic.size());
  const uint8_t version = in.Byte("the format version");
  // Checked before anything else is read, since another version could lay out its header
  // differently.
  if (version != kRecordingVersion)
    in.Fail("the file is in format version " + std::to_string(version) + "; this build reads version " +
            std::to_string(kRecordingVersion));
  Recording r;
  const size_t headerStart = in.offset();
  r.header = ReadHeader(in);
  // Exactly the bytes ReadHeader consumed, the same ones the encoder summed. Damage that breaks a
  // field is therefore reported by that field's check, before the checksum is reached.
  const std::string_view body = bytes.substr(headerStart, in.offset() - headerStart);
  if (in.Fixed32("the header's checksum") != Crc32(body))
    in.Fail("the header's checksum does not match: the file was edited or damaged");
  // Gets the whole file and an offset rather than the remaining bytes, so positions in error
  // messages count from the start of the file.
  RecordReader(bytes, in.offset()).ReadAll(r);
  return r;
}

Recording LoadRecording(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw RecordingError("cannot be opened for reading");
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) throw RecordingError("cannot be read");
  // An empty file arrives here as an empty string and is refused for lacking the magic.
  return ReadRecording(bytes.str());
}

}  // namespace velmo::platform::replay

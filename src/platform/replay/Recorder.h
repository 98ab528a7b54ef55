#pragma once
// Records a session (--record FILE): the header first, then every input as
// the frame loop takes it in, flushed to the file at the end of each frame,
// with a state checkpoint every 60 frames. Taps: the pointer input's arrival
// listener, the engine's pause listener, the host messages' drain listener,
// a recording bridge in front of the host's Java bridge, and the frame times
// the runner hands over when frames are not fixed-step.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/EngineService.h"
#include "platform/replay/ByteCodec.h"
#include "platform/replay/RecordingBridge.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/StateDigest.h"

namespace velmo::platform {
class Engine;
}

namespace velmo::platform::replay {

class Recorder : public EngineService {
 public:
  // Writes the header at once; throws RecordingError when the file cannot be written.
  Recorder(Engine& engine, const std::string& path, const RecordingHeader& header, GameDigest digest);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Taps the engine's input, pause, host messages and Java bridge. Call once
  // the game's services are in, before the first scene loads.
  void Attach();

  // The real time of the frame about to run, in whole microseconds: what the
  // frame is given and what the recording keeps.
  double FrameTime(double measured);
  // The host put its advert overlay up (or took it down) in the game's scene.
  void NoteOverlay(bool shown);
  // A script set a slider, as the player dragging it would.
  void NoteSlider(const std::string& control, float value);

  // The last checkpoint and the end record; throws RecordingError when the
  // file could not be written in full.
  void Finish();

 private:
  void OnFrameStart();
  // After every service's end of frame, which may still change the state.
  void OnFrameDone();
  void TakeHostCalls();
  void Flush();
  uint64_t frame() const;

  Engine& engine_;
  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  bool fixedStep_;
  GameDigest digest_;
  RecordingEncoder encoder_;
  std::shared_ptr<HostCallLog> calls_ = std::make_shared<HostCallLog>();
  uint64_t lastCheckpoint_ = 0;
  bool finished_ = false;
};

}  // namespace velmo::platform::replay

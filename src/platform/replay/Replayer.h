#pragma once
// Plays a recording back (--replay FILE): the engine is made from its header
// (seed, date, step), and at each frame the recorded inputs go in where the
// live ones did: pointer, back key, pause and host messages at the frame's
// start, pauses made between frames before the frame, host answers through
// the ReplayBridge, frame times through FrameTime. Every checkpoint is
// compared; the first difference stops the replay with its frame and fields.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/EngineService.h"
#include "platform/replay/Recording.h"
#include "platform/replay/StateDigest.h"

namespace velmo::platform {
class Engine;
}

namespace velmo::platform::replay {

class ReplayBridge;

class Replayer : public EngineService {
 public:
  Replayer(Engine& engine, Recording recording, GameDigest digest);

  const Recording& recording() const { return recording_; }

  // Hooks into the frame loop; call once the game's services are in.
  void Attach();
  // The silent host's bridge, answering from the recording. Made once.
  std::unique_ptr<ReplayBridge> MakeBridge();

  // Before each frame: pauses the recording made between frames.
  void BeforeFrame();
  // The real time of the frame about to run.
  double FrameTime() const;

  // The host's advert overlay: whether the recording shows it up at this frame (none: no change).
  std::optional<bool> OverlayAt(uint64_t frame);

  // The replay has reached the recording's last frame, or stopped at a difference.
  bool finished() const;
  bool failed() const { return !failure_.empty(); }
  // "frame 360: ball.position: recorded ..., replayed ..."
  const std::string& failure() const { return failure_; }
  size_t checkpointsMatched() const { return matched_; }

  // A difference found outside a checkpoint (a host call not recorded): stops the replay after this frame.
  void Diverged(const std::string& what);
  // Called once the last frame has run: whatever the recording holds that never came up.
  void CheckAllUsed(const ReplayBridge* bridge);

 private:
  void OnFrameStart();
  // After every service's end of frame, which may still change the state.
  void OnFrameDone();

  Engine& engine_;
  Recording recording_;
  GameDigest digest_;
  size_t pointer_ = 0, pauses_ = 0, hostMessages_ = 0, overlays_ = 0, sliders_ = 0, checkpoints_ = 0;
  size_t matched_ = 0;
  std::string failure_;
};

}  // namespace velmo::platform::replay

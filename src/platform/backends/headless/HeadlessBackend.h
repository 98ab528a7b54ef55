#pragma once
// Frames with nowhere to go: no window, no GL, no audio output. Input comes
// only from the script (or the bot), so there is nothing to pump.

#include "platform/app/Backend.h"

namespace velmo::platform::runner {

class HeadlessBackend : public Backend {
 public:
  bool PumpEvents(Engine&) override { return true; }
  void Present() override {}
  bool drawsFrames() const override { return false; }
};

}  // namespace velmo::platform::runner

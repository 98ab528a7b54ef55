#pragma once
// Where frames come from and go to: headless (nothing shown, fixed step),
// a desktop window, or an offscreen surface. The runner drives the loop:
// PumpEvents, Engine::RunFrame, Present.

namespace velmo::platform {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  // Feeds pointer, back key and focus/minimise (application pause) into the
  // engine's input. Returns false once the user closed the window.
  virtual bool PumpEvents(Engine& engine) = 0;
  // Shows the frame the renderer just drew; headless does nothing.
  virtual void Present() = 0;
  // True when frames are drawn (window or offscreen), so screenshots work.
  virtual bool drawsFrames() const = 0;
};

}  // namespace velmo::platform

#pragma once
// A platform service plugged into the frame loop (physics, input, prefs,
// host bridge, renderer, sound). Every hook is optional; FrameLoop.cpp says when each runs.

namespace velmo::platform {

class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void OnHostMessages() {}
  virtual void OnInput() {}
  // After every component's OnPhysicsStep: step the world, deliver contacts.
  virtual void OnPhysicsStep(double /*dt*/) {}
  virtual void OnRender() {}
  // Last thing in a frame, after destruction and any scene load.
  virtual void OnFrameEnd() {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnSceneUnloaded() {}
  virtual void OnQuit() {}
};

}  // namespace velmo::platform

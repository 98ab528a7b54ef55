#pragma once
// A backend that owns a GL context and a framebuffer to draw into (a desktop
// window or an offscreen surface). Once the engine exists, AttachRenderer adds
// the Renderer service drawing into this backend's framebuffer.

#include "platform/app/Backend.h"

namespace velmo::platform {

class Engine;
class Renderer;

class DrawingBackend : public Backend {
 public:
  bool drawsFrames() const override { return true; }
  // Adds a Renderer to the engine and points it at this backend's framebuffer.
  virtual Renderer& AttachRenderer(Engine& engine) = 0;
};

}  // namespace velmo::platform

#pragma once
// Frames drawn with no display at all: an EGL surfaceless context (Mesa) with
// an OpenGL 3.3 core profile, drawing into a multisampled framebuffer object
// that is resolved after each frame, so screenshots work on any machine.
// Input comes only from scripts; the application is never paused by focus.

#include <memory>

#include "platform/render/DrawingBackend.h"

namespace velmo::platform {

class MultisampleTarget;

class OffscreenBackend : public DrawingBackend {
 public:
  // Desktop OpenGL 3.3 core, or OpenGL ES 3.0 as on a phone.
  enum class Api { DesktopGl, GlEs3 };

  // Throws std::runtime_error saying which step failed.
  explicit OffscreenBackend(int width = 540, int height = 960, Api api = Api::DesktopGl);
  ~OffscreenBackend() override;
  OffscreenBackend(const OffscreenBackend&) = delete;
  OffscreenBackend& operator=(const OffscreenBackend&) = delete;

  bool PumpEvents(Engine&) override { return true; }
  void Present() override;
  Renderer& AttachRenderer(Engine& engine) override;

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  int width_, height_;
  std::unique_ptr<MultisampleTarget> target_;
  unsigned resolveFbo_ = 0, colorResolved_ = 0;
};

}  // namespace velmo::platform

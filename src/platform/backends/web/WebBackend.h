#pragma once
// The page's canvas: a WebGL 2 context on it, pointer events (one finger or
// the mouse; a second finger is ignored while the first is down), Escape and
// the phone's back gesture as the back key, the page hidden as application
// pause. The canvas's drawing buffer follows its size on the page times the
// device pixel ratio, so it is crisp on high-density screens; a screen taller
// than 9:16 gets a canvas extended to fill it, a wider one bars at the sides.

#include <array>
#include <cstdint>

#include "platform/render/DrawingBackend.h"

namespace velmo::platform {

class WebBackend : public DrawingBackend {
 public:
  // Throws std::runtime_error when the browser gives no WebGL 2 context.
  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool PumpEvents(Engine& engine) override;
  // The browser shows the frame when the animation frame returns; what is left
  // is to hand the settings store's new commits to the page's durable storage.
  void Present() override;
  Renderer& AttachRenderer(Engine& engine) override;

 private:
  void OnVisibility(bool hidden);
  // Sizes the drawing buffer and the engine's canvas to the page; the canvas's
  // size on the page in CSS pixels.
  std::array<int, 2> FitToPage(Engine& engine);
  // Hands the settings store's commits since the last call to the page's durable storage.
  void PersistNewCommits();

  int context_ = 0;
  Engine* engine_ = nullptr;
  Renderer* renderer_ = nullptr;
  uint64_t storedBatches_ = 0;
  bool firstFramePresented_ = false;
};

}  // namespace velmo::platform

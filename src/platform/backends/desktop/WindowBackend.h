#pragma once
// The desktop window (GLFW, OpenGL 3.3 core). Mouse button 0 is the pointer,
// mapped to canvas pixels through the letterbox; Escape is the back key;
// losing focus or being minimised pauses the application, coming back resumes it.

#include <memory>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/render/DrawingBackend.h"

struct GLFWwindow;

namespace velmo::platform {

class MultisampleTarget;
class ShaderCachePrimer;

// Whether a window with a GL 3.3 core context can be opened here.
bool CanOpenWindow();

class WindowBackend : public DrawingBackend {
 public:
  // Throws std::runtime_error saying why when no window opens (no display, no
  // GL 3.3). With `primeShaders`, where it pays (ShaderCachePrimer::Pays), the
  // pipelines of a first frame are built on other threads while the window
  // opens and the game loads (ShaderCachePrimer), and the first PumpEvents
  // waits for them.
  explicit WindowBackend(int width = 540, int height = 960, const char* title = "Velmo", bool primeShaders = false);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // A window that only shows (a replay being watched) keeps its pointer, keys
  // and focus to itself.
  void TakeInput(bool on) { takesInput_ = on; }

  bool PumpEvents(Engine& engine) override;
  void Present() override;
  // Samples per pixel of what frames are drawn into: 4 (a framebuffer object
  // resolved into the window after each frame), or 0 when a software rasterizer
  // draws the window (multisampling would halve its frame rate) and frames go
  // straight into it.
  int samples() const;
  Renderer& AttachRenderer(Engine& engine) override;

  // Window events as the GLFW callbacks report them, applied at the next PumpEvents.
  struct Event {
    enum class Kind { Press, Release, Move, Back, Focus, Iconify } kind;
    Vec2 point;  // window coordinates
    bool on = false;
  };
  void Queue(Event e) { events_.push_back(e); }

 private:
  Vec2 ToCanvas(Vec2 windowPoint) const;
  // The renderer's target at the framebuffer's current size.
  void FollowFramebufferSize();

  std::unique_ptr<ShaderCachePrimer> primer_;
  GLFWwindow* window_ = nullptr;
  std::unique_ptr<MultisampleTarget> target_;
  Renderer* renderer_ = nullptr;
  std::vector<Event> events_;
  bool held_ = false, focused_ = true, iconified_ = false;
  bool takesInput_ = true;
};

}  // namespace velmo::platform

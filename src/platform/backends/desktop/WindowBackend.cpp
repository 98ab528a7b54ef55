/*
 * Runs a GLFW window with an OpenGL 3.3 core context and feeds its events to the engine. GLFW
 * callbacks only queue events; PumpEvents later takes the queue, converts points to canvas
 * coordinates, passes them to Input and derives the pause state. It also refits the render target
 * to the window every frame, before anything is drawn. Drawing goes to a multisampled target where
 * there is one, else straight into the window.
 */
#include "platform/backends/desktop/WindowBackend.h"

#include <stdexcept>
#include <string>

#include "platform/backends/gl/GlHeaders.h"
#define GLFW_INCLUDE_GLCOREARB
#include <GLFW/glfw3.h>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Letterbox.h"
#include "platform/backends/gl/MultisampleTarget.h"
#include "platform/backends/gl/Renderer.h"
#include "platform/backends/desktop/ShaderCachePrimer.h"

namespace velmo::platform {
namespace {

// GLFW reports the reason for a failure only through its callback, so the latest text is kept here
// for the exceptions thrown below.
std::string g_lastGlfwError;

void OnGlfwError(int, const char* text) { g_lastGlfwError = text ? text : "unknown error"; }

void ContextHints() {
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
}

WindowBackend& Owner(GLFWwindow* w) { return *static_cast<WindowBackend*>(glfwGetWindowUserPointer(w)); }

void InstallCallbacks(GLFWwindow* w) {
  using Kind = WindowBackend::Event::Kind;
  glfwSetMouseButtonCallback(w, [](GLFWwindow* win, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x, y;
    glfwGetCursorPos(win, &x, &y);
    Owner(win).Queue({action == GLFW_PRESS ? Kind::Press : Kind::Release, {float(x), float(y)}});
  });
  glfwSetCursorPosCallback(w, [](GLFWwindow* win, double x, double y) {
    Owner(win).Queue({Kind::Move, {float(x), float(y)}});
  });
  glfwSetKeyCallback(w, [](GLFWwindow* win, int key, int, int action, int) {
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) Owner(win).Queue({Kind::Back, {}});
  });
  glfwSetWindowFocusCallback(w, [](GLFWwindow* win, int focused) {
    Owner(win).Queue({Kind::Focus, {}, focused == GLFW_TRUE});
  });
  glfwSetWindowIconifyCallback(w, [](GLFWwindow* win, int iconified) {
    Owner(win).Queue({Kind::Iconify, {}, iconified == GLFW_TRUE});
  });
}

}  // namespace

// Tries a tiny hidden window with the same context hints as the real one. glfwTerminate destroys
// every GLFW window, so this must not be called while a WindowBackend exists.
bool CanOpenWindow() {
  glfwSetErrorCallback(OnGlfwError);
  if (!glfwInit()) return false;
  glfwDefaultWindowHints();
  ContextHints();
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* w = glfwCreateWindow(16, 16, "probe", nullptr, nullptr);
  bool ok = w != nullptr;
  if (w) glfwDestroyWindow(w);
  glfwTerminate();
  return ok;
}

WindowBackend::WindowBackend(int width, int height, const char* title, bool primeShaders) {
  // Started before GLFW so that shaders compile while the window opens. If the constructor throws
  // later, destroying this member waits for the thread.
  if (primeShaders && ShaderCachePrimer::Pays()) primer_ = std::make_unique<ShaderCachePrimer>();
  glfwSetErrorCallback(OnGlfwError);
  if (!glfwInit()) throw std::runtime_error("cannot open a window: " + g_lastGlfwError);
  glfwDefaultWindowHints();
  ContextHints();
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  window_ = glfwCreateWindow(width, height, title, nullptr, nullptr);
  if (!window_) {
    // Copied first, so that an error raised during glfwTerminate cannot replace the reason.
    std::string why = g_lastGlfwError;
    glfwTerminate();
    throw std::runtime_error("cannot open a " + std::to_string(width) + "x" + std::to_string(height) +
                             " window with OpenGL 3.3: " + why);
  }
  glfwMakeContextCurrent(window_);
  // The window itself is single-sampled; whether to multisample is known only
  // once its context says who draws it, and then needs no second window.
  if (!DrawnInSoftware()) {
    target_ = std::make_unique<MultisampleTarget>(MultisampleTarget::kFrameSamples);
    int w, h;
    glfwGetFramebufferSize(window_, &w, &h);
    if (!target_->Resize(w, h)) target_.reset();
  }
  // Must come before the callbacks are installed, since they find their backend through this
  // pointer.
  glfwSetWindowUserPointer(window_, this);
  InstallCallbacks(window_);
  glfwSwapInterval(0);  // the runner paces frames itself
}

WindowBackend::~WindowBackend() {
  // The target's GL objects need the context, which goes with the window.
  target_.reset();
  glfwDestroyWindow(window_);
  glfwTerminate();
}

Renderer& WindowBackend::AttachRenderer(Engine& engine) {
  // The engine owns the renderer; the pointer kept here only borrows it.
  renderer_ = &engine.AddService(std::make_unique<Renderer>(engine));
  FollowFramebufferSize();
  return *renderer_;
}

int WindowBackend::samples() const { return target_ ? target_->samples() : 0; }

void WindowBackend::FollowFramebufferSize() {
  int w, h;
  glfwGetFramebufferSize(window_, &w, &h);
  // Buffers that cannot be had at the new size: draw straight into the window.
  if (target_ && !target_->Resize(w, h)) target_.reset();
  // Framebuffer 0 is the window's own.
  renderer_->SetTarget(w, h, target_ ? target_->framebuffer() : 0, 0);
}

Vec2 WindowBackend::ToCanvas(Vec2 p) const {
  int w, h;
  // Cursor positions come in window units, not pixels. On a display scaled by two, a 540x960
  // window may have a 1080x1920 framebuffer, and using that size would halve every point.
  glfwGetWindowSize(window_, &w, &h);
  return WindowToCanvas(p, w, h);
}

bool WindowBackend::PumpEvents(Engine& engine) {
  // Destroying the primer waits for its thread; on later frames it is already null and this does
  // nothing.
  primer_.reset();  // the first frame is drawn with what it built
  glfwPollEvents();
  Input* input = engine.service<Input>();
  std::vector<Event> events;
  // Takes the whole queue at once, so the loop walks a list that no callback can add to.
  events.swap(events_);
  // This drops focus and iconify events too, so a run without live input is not paused by them.
  if (!takesInput_) events.clear();
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Press:
        held_ = true;
        if (input) input->QueuePointerDown(ToCanvas(e.point));
        break;
      case Event::Kind::Release:
        // A release counts only after a press seen here, so Input gets no pointer up without its
        // down.
        if (held_ && input) input->QueuePointerUp(ToCanvas(e.point));
        held_ = false;
        break;
      case Event::Kind::Move:
        if (held_ && input) input->QueuePointerMove(ToCanvas(e.point));
        break;
      case Event::Kind::Back:
        if (input) input->QueueBackKey();
        break;
      case Event::Kind::Focus: focused_ = e.on; break;
      case Event::Kind::Iconify: iconified_ = e.on; break;
    }
    // The application runs only while focused and not iconified: a window restored without focus
    // stays paused until focus returns.
    if (e.kind == Event::Kind::Focus || e.kind == Event::Kind::Iconify) engine.SetAppPaused(!focused_ || iconified_);
  }
  if (renderer_) FollowFramebufferSize();
  return !glfwWindowShouldClose(window_);
}

void WindowBackend::Present() { glfwSwapBuffers(window_); }

}  // namespace velmo::platform

#include "platform/backends/desktop/ShaderCachePrimer.h"

#include <sched.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/backends/desktop/SurfacelessEgl.h"
#include "platform/backends/gl/FirstFramePipelines.h"
#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/MultisampleTarget.h"

namespace velmo::platform {
namespace {

constexpr EGLint kSide = 16;
constexpr int kCoresToPay = 4;

// The window's formats (GLFW's defaults): 8-bit RGBA, 24-bit depth, 8-bit stencil.
EGLConfig WindowLikeConfig(EGLDisplay display) {
  const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                               EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                               EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) FailEgl("choosing a window's formats");
  return config;
}

// Drawn as the window draws: into a multisampled target unless a software
// rasterizer draws (WindowBackend::samples()).
void DrawAsTheWindowDoes(const PassDraw& draw) {
  std::unique_ptr<MultisampleTarget> target;
  if (!DrawnInSoftware()) {
    target = std::make_unique<MultisampleTarget>(MultisampleTarget::kFrameSamples);
    if (target->Resize(kSide, kSide))
      glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
    else
      target.reset();
  }
  DrawOnce(draw);
}

void DrawInContextOfItsOwn(EGLDisplay display, EGLConfig config, const PassDraw& draw) {
  if (!eglBindAPI(EGL_OPENGL_API)) return;
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, kCoreContext33);
  const EGLint size[] = {EGL_WIDTH, kSide, EGL_HEIGHT, kSide, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(display, config, size);
  if (context != EGL_NO_CONTEXT && surface != EGL_NO_SURFACE && eglMakeCurrent(display, surface, surface, context)) {
    try {
      DrawAsTheWindowDoes(draw);
    } catch (const std::runtime_error&) {
      // The window's renderer builds the same program and reports why it does not.
    }
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
  if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
  eglReleaseThread();
}

void PrimeAll() {
  EGLDisplay display = EGL_NO_DISPLAY;
  try {
    display = OpenSurfacelessDisplay();
    const EGLConfig config = WindowLikeConfig(display);
    std::vector<std::thread> drawers;
    for (const PassDraw& draw : FirstFramePipelines())
      drawers.emplace_back([display, config, draw] { DrawInContextOfItsOwn(display, config, draw); });
    for (std::thread& t : drawers) t.join();
  } catch (const std::runtime_error&) {
    // No surfaceless EGL here: the first frame builds its pipelines itself.
  }
  // Closing the display has the driver finish writing its cache.
  if (display != EGL_NO_DISPLAY) eglTerminate(display);
  eglReleaseThread();
}

}  // namespace

bool ShaderCachePrimer::Pays() {
  cpu_set_t cores;
  return sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) >= kCoresToPay;
}

ShaderCachePrimer::ShaderCachePrimer() : worker_(PrimeAll) {}

void ShaderCachePrimer::Finish() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace velmo::platform

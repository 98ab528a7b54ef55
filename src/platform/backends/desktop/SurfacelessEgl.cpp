/*
 * Opens Mesa's surfaceless display and turns EGL failures into exceptions. Callers bind an API and
 * create their own contexts on the display returned.
 */
#include "platform/backends/desktop/SurfacelessEgl.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <stdexcept>

namespace velmo::platform {

void FailEgl(const std::string& step) {
  char code[16];
  // eglGetError reports on the latest EGL call in this thread, so FailEgl must follow the failing
  // call directly.
  std::snprintf(code, sizeof code, "0x%04x", eglGetError());
  throw std::runtime_error("offscreen rendering: " + step + " failed (EGL error " + code + ")");
}

EGLDisplay OpenSurfacelessDisplay() {
  // The function belongs to an EGL extension, so it is looked up at run time.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) FailEgl("finding eglGetPlatformDisplayEXT");
  EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY) FailEgl("opening the surfaceless display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(d, &major, &minor)) FailEgl("initialising EGL");
  return d;
}

const EGLint kCoreContext33[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};

}  // namespace velmo::platform

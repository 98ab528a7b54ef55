#pragma once
// Mesa's surfaceless EGL platform, where a context draws with no display at
// all (the offscreen backend, the shader cache primer).

#include <EGL/egl.h>

#include <string>

namespace velmo::platform {

// Throws std::runtime_error naming the step and EGL's error code.
[[noreturn]] void FailEgl(const std::string& step);

// The surfaceless display, initialised; throws as FailEgl.
EGLDisplay OpenSurfacelessDisplay();

// eglCreateContext's attributes for an OpenGL 3.3 core context.
extern const EGLint kCoreContext33[];

}  // namespace velmo::platform

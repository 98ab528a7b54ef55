/*
 * Sets up an EGL context without any surface and the framebuffers that stand in for a window.
 * Drawing goes into the multisampled target, and a single-sampled framebuffer receives the
 * resolved picture; AttachRenderer gives both to the renderer. The context must be current before
 * any GL object is made and must stay so until the destructor has deleted them.
 */
#include "platform/backends/desktop/OffscreenBackend.h"

#include <stdexcept>
#include <string>

#include "platform/app/Engine.h"
#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/MultisampleTarget.h"
#include "platform/backends/gl/Renderer.h"
#include "platform/backends/desktop/SurfacelessEgl.h"

namespace velmo::platform {

OffscreenBackend::OffscreenBackend(int width, int height, Api api) : width_(width), height_(height) {
  if (width <= 0 || height <= 0)
    throw std::runtime_error("offscreen size must be positive, got " + std::to_string(width) + "x" +
                             std::to_string(height));
  EGLDisplay display = OpenSurfacelessDisplay();
  display_ = display;
  const bool es = api == Api::GlEs3;
  if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) FailEgl(es ? "choosing OpenGL ES" : "choosing desktop OpenGL");
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Finding no config is not an error. EGL_SURFACE_TYPE defaults to window configs, which a
  // surfaceless display may lack; the null config then asks for a context without one, and
  // eglCreateContext decides whether that works.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) config = nullptr;
  const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttribs : kCoreContext33);
  if (context == EGL_NO_CONTEXT) FailEgl(es ? "creating an OpenGL ES 3.0 context" : "creating an OpenGL 3.3 core context");
  context_ = context;
  // With no surface there is no default framebuffer to draw into, hence the framebuffer objects
  // below.
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) FailEgl("making the context current");

  target_ = std::make_unique<MultisampleTarget>(MultisampleTarget::kFrameSamples);
  const bool drawOk = target_->Resize(width, height);

  glGenRenderbuffers(1, &colorResolved_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorResolved_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorResolved_);
  bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Both results are checked together, after both framebuffers have been set up.
  if (!drawOk || !resolveOk) throw std::runtime_error("offscreen rendering: the framebuffer is incomplete");
}

OffscreenBackend::~OffscreenBackend() {
  // Released by hand because members are destroyed only after this body, when the context would be
  // gone.
  target_.reset();
  glDeleteFramebuffers(1, &resolveFbo_);
  glDeleteRenderbuffers(1, &colorResolved_);
  auto display = static_cast<EGLDisplay>(display_);
  // EGL puts off destroying a context while it is current, so it is unbound first.
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
  eglTerminate(display);
}

Renderer& OffscreenBackend::AttachRenderer(Engine& engine) {
  Renderer& r = engine.AddService(std::make_unique<Renderer>(engine));
  r.SetTarget(width_, height_, target_->framebuffer(), resolveFbo_);
  return r;
}

// Nothing to show; finishing the frame keeps GL's queue from growing without bound.
void OffscreenBackend::Present() { glFlush(); }

}  // namespace velmo::platform

/*
 * Recognises software rasterizers by name and manages the storage behind a multisampled
 * framebuffer. The constructor only reserves GL names; Resize allocates and attaches the buffers,
 * so it has to succeed with a real size before the framebuffer is drawn into.
 */
#include "platform/backends/gl/MultisampleTarget.h"

#include <string_view>

#include "platform/backends/gl/GlHeaders.h"

namespace velmo::platform {

bool DrawnInSoftware() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // GL returns null when no context is current; that counts as not software.
  if (!name) return false;
  const std::string_view renderer(name);
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (renderer.find(software) != std::string_view::npos) return true;
  return false;
}

MultisampleTarget::MultisampleTarget(int samples) : samples_(samples) {
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glGenFramebuffers(1, &framebuffer_);
}

MultisampleTarget::~MultisampleTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  const GLuint renderbuffers[] = {color_, depth_};
  glDeleteRenderbuffers(2, renderbuffers);
}

bool MultisampleTarget::Resize(int width, int height) {
  // True can therefore also mean that nothing was allocated, as for a minimised window of 0x0.
  if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return true;
  width_ = width;
  height_ = height;
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The default framebuffer is left bound, so a caller about to draw binds its target again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Forgetting the size makes the next call with the same one try again instead of returning true
  // early.
  if (!complete) width_ = height_ = 0;
  return complete;
}

}  // namespace velmo::platform

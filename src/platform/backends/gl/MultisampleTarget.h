#pragma once
// A multisampled framebuffer object (colour and depth renderbuffers) to draw a
// frame into; the renderer resolves it into a single-sampled framebuffer after
// each frame. Needs a current GL context for its whole life.

namespace velmo::platform {

// Whether a software rasterizer draws the current context. Multisampling
// costs one about as much as the rest of the frame (it halves the frame rate
// under llvmpipe), so what one draws goes without.
bool DrawnInSoftware();

class MultisampleTarget {
 public:
  // The samples per pixel of a frame drawn multisampled (window and offscreen alike).
  static constexpr int kFrameSamples = 4;

  explicit MultisampleTarget(int samples);
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Gives the buffers this size (again only when it changed); false when GL
  // calls the framebuffer incomplete. A side of 0 leaves them as they are.
  bool Resize(int width, int height);
  unsigned framebuffer() const { return framebuffer_; }
  int samples() const { return samples_; }

 private:
  int samples_;
  int width_ = 0, height_ = 0;
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace velmo::platform

#pragma once
// Builds the pipelines of a first frame (FirstFramePipelines) while the window
// opens and the game loads: a surfaceless EGL display of its own, and a thread
// and context per pipeline drawing it once into a small surface of the
// window's formats. Drivers keep what they build in a shader cache on disk,
// where the window's own context finds it when it draws them, so on a first
// start (the cache empty) the pipelines compile side by side rather than one
// after another inside the first frame. Nothing it draws is seen. Where a step
// fails (no EGL, no surfaceless platform, a program that does not build) it
// stops, and the window's first frame builds what it needs as it always could.

#include <thread>

namespace velmo::platform {

class ShaderCachePrimer {
 public:
  // Whether priming pays here: the process may run on cores enough for the
  // pipelines to compile beside the window's opening. On fewer, its threads
  // would take the cores the window opens on, and a start with the cache warm
  // (every start but the first) would pay for them.
  static bool Pays();

  // Starts at once on a thread of its own and returns.
  ShaderCachePrimer();
  ~ShaderCachePrimer() { Finish(); }
  ShaderCachePrimer(const ShaderCachePrimer&) = delete;
  ShaderCachePrimer& operator=(const ShaderCachePrimer&) = delete;

  // Waits until every pipeline is drawn and the driver has written its cache.
  void Finish();

 private:
  std::thread worker_;
};

}  // namespace velmo::platform

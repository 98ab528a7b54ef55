#pragma once
// The pipelines a first frame draws with: each pass of the renderer with each
// kind of texture it samples there (the start screen's sky, world, the ball's
// blob shadow and the interface with its ball). A driver builds a pipeline for each the first time it is drawn
// with, and keeps what it built in its shader cache on disk; a context of its
// own on another thread (ShaderCachePrimer) draws each once, so that the first
// frame finds them built.

#include <vector>

#include "platform/backends/gl/PassState.h"

namespace velmo::platform {

// What a pass samples, as the renderer's textures are made: mipmapped RGBA
// with smooth or crisp close-ups (GpuCache), or one channel of coverage (the
// interface's glyphs and plain white).
enum class TextureKind { None, Smooth, Crisp, Coverage };

struct PassDraw {
  Pass pass;
  TextureKind texture;
  // Only the depth clear inside a scissor that the pass's draws start with
  // (the interface mesh's), which a driver may do by drawing, with a pipeline
  // of its own: built beside the draw's rather than before it.
  bool scissoredDepthClear = false;
};

const std::vector<PassDraw>& FirstFramePipelines();

// Builds the pass's program and draws a triangle with its state and a
// texture of that kind, as a frame does (or clears its depth inside a scissor),
// and waits until it is drawn. Needs a
// current context; deletes everything it made. Throws std::runtime_error when
// the program does not build.
void DrawOnce(const PassDraw& draw);

}  // namespace velmo::platform

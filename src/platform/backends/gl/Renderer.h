#pragma once
// Draws the scene at the render step of every frame: the sky gradient, the
// curved, lit and fogged world (one instanced draw call per material and mesh),
// particles and blob shadows, then the interface on top (with the meshes it
// shows, lit, in its drawing order). The portrait canvas is
// fitted into the framebuffer with bars on the sides that are left over.
// Needs a current GL context (a WindowBackend or an OffscreenBackend makes one).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/app/MadeAhead.h"
#include "platform/render/DrawList.h"
#include "platform/render/Environment.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SpriteList.h"
#include "platform/text/FontAtlas.h"
#include "platform/widgets/UiDrawList.h"
#include "platform/widgets/UiPainter.h"

namespace velmo::platform {

class Engine;
class GpuCache;
class ShaderProgram;

class Renderer : public EngineService {
 public:
  struct FrameStats {
    size_t drawCalls = 0;  // every GL draw of the frame: sky, world batches, sprites, interface runs
    size_t worldBatches = 0;
    size_t instances = 0;
    size_t particles = 0;
  };

  // Throws std::runtime_error when a shader does not build on this GL.
  explicit Renderer(Engine& engine);
  ~Renderer() override;

  // Where frames go: drawn into `drawFramebuffer`; when `readFramebuffer`
  // differs (a multisampled offscreen target), resolved into it after each frame.
  void SetTarget(int width, int height, unsigned drawFramebuffer = 0, unsigned readFramebuffer = 0);
  int width() const { return width_; }
  int height() const { return height_; }
  // Where the canvas is drawn in the target: all of it, or letterboxed.
  PixelRect canvasViewport() const;

  void OnRender() override;
  const FrameStats& stats() const { return stats_; }

  // The last frame, RGBA, top row first.
  std::vector<uint8_t> ReadPixels() const;
  // Writes the last frame as a PNG; throws std::runtime_error naming the file on failure.
  void SaveScreenshot(const std::string& path) const;
  // Saves the next frame drawn, right after drawing it (a window's back
  // buffer is gone once presented). The outcome: ScreenshotDone() turns true,
  // ScreenshotError() says why it failed, empty when it worked.
  void RequestScreenshot(std::string path);
  bool ScreenshotDone() const { return shotPath_.empty(); }
  const std::string& ScreenshotError() const { return shotError_; }

 private:
  void DrawSky(const EnvironmentSettings& sky, const float* view, const float* projection);
  void DrawWorld(const EnvironmentSettings& sky, Vec3 cameraPosition, const float* view, const float* projection,
                 float bendX, float bendY);
  void DrawSprites(const float* view, const float* projection, float bendX, float bendY);
  void DrawInterface();
  void BindInterface();
  void DrawInterfaceMesh(const UiDrawList::MeshDraw& draw);
  void LoadFonts();

  Engine& engine_;
  int width_ = 0, height_ = 0;
  unsigned drawFramebuffer_ = 0, readFramebuffer_ = 0;
  unsigned instanceBuffer_ = 0, spriteVao_ = 0, spriteBuffer_ = 0, uiVao_ = 0, uiBuffer_ = 0, skyVao_ = 0;
  unsigned whiteTexture_ = 0, plainUiTexture_ = 0, regularAtlas_ = 0, boldAtlas_ = 0;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<ShaderProgram> skyShader_, worldShader_, spriteShader_, uiShader_, uiMeshShader_;
  struct Fonts {
    std::unique_ptr<FontAtlas> regular, bold;
  };
  // Rasterized while the rest of the start-up runs, taken at the first frame.
  MadeAhead<Fonts> fontsAhead_;
  std::unique_ptr<FontAtlas> regular_, bold_;
  bool fontsTried_ = false;
  DrawList drawList_;
  SpriteList sprites_;
  UiPainter painter_;
  UiDrawList uiList_;
  FrameStats stats_;
  std::string shotPath_, shotError_;
};

}  // namespace velmo::platform

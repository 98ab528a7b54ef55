/*
 * Draws a frame of the engine's scene: sky, world, sprites, then the interface on top. OnRender
 * runs these steps, resolves the result when drawing and reading framebuffers differ, and then
 * serves a pending screenshot. SetTarget has to supply a size first, or no frame is drawn. World
 * batches and interface meshes share one instance buffer, refilled before their draws, and take
 * their GL meshes and textures from the cache. The GL context must be current throughout,
 * destruction included.
 */
#include "platform/backends/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/render/CurvedWorld.h"
#include "platform/render/Environment.h"
#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/GpuCache.h"
#include "platform/backends/gl/PassState.h"
#include "platform/render/PngWriter.h"
#include "platform/backends/gl/ShaderProgram.h"
#include "platform/math/Quat.h"
#include "platform/scene/Camera.h"

namespace velmo::platform {
namespace {

// Alpha is dropped. Like the other setters here, this writes to the program in use, so Use() comes
// first.
void SetColor3(const ShaderProgram& p, const char* name, Color c) { glUniform3f(p.Uniform(name), c.r, c.g, c.b); }

void SetCameraUniforms(const ShaderProgram& p, const float* view, const float* projection, float bendX, float bendY) {
  glUniformMatrix4fv(p.Uniform("uView"), 1, GL_FALSE, view);
  glUniformMatrix4fv(p.Uniform("uProjection"), 1, GL_FALSE, projection);
  glUniform2f(p.Uniform("uBend"), bendX, bendY);
  glUniform1f(p.Uniform("uBendScale"), CurvedWorld::kBendScale);
}

// Shared by the sky and world programs, so both work from the same sky colours and the same tilted
// up direction.
void SetSkyUniforms(const ShaderProgram& p, const EnvironmentSettings& s) {
  SetColor3(p, "uSkyTop", s.skyTop);
  SetColor3(p, "uSkyHorizon", s.skyHorizon);
  SetColor3(p, "uSkyBelow", s.skyBelow);
  // A tilt of 0 leaves up pointing straight up; other values turn it about the x axis.
  const Vec3 up = Quat::Euler(s.horizonTilt, 0, 0) * Vec3::Up();
  glUniform3f(p.Uniform("uSkyUp"), up.x, up.y, up.z);
}

void SetVec3(const ShaderProgram& p, const char* name, Vec3 v) { glUniform3f(p.Uniform(name), v.x, v.y, v.z); }

}  // namespace

// Font loading is handed to `fontsAhead_`, and LoadFonts collects the result when the interface is
// first drawn. The programs are built here, so a shader that fails to build makes construction
// throw.
Renderer::Renderer(Engine& engine)
    : engine_(engine), fontsAhead_([] { return Fonts{std::make_unique<FontAtlas>(FontFiles::Regular()),
                                                     std::make_unique<FontAtlas>(FontFiles::Bold())}; }) {
  // Paired with the false in the destructor.
  engine_.drawsFrames(true);
  skyShader_ = BuildPassProgram(Pass::Sky);
  worldShader_ = BuildPassProgram(Pass::World);
  spriteShader_ = BuildPassProgram(Pass::Sprites);
  uiShader_ = BuildPassProgram(Pass::Interface);
  uiMeshShader_ = BuildPassProgram(Pass::InterfaceMesh);

  // Has to exist before the cache, which records this name in the vertex array of each mesh it
  // makes.
  glGenBuffers(1, &instanceBuffer_);
  cache_ = std::make_unique<GpuCache>(instanceBuffer_);
  // No attributes are attached: the sky's three vertices read no buffer, but a core context still
  // needs a vertex array bound to draw.
  glGenVertexArrays(1, &skyVao_);

  glGenVertexArrays(1, &spriteVao_);
  glBindVertexArray(spriteVao_);
  glGenBuffers(1, &spriteBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  // The vertex array remembers the buffer's name, not its contents, so refilling the buffer each
  // frame needs no new layout.
  SpriteVertexLayout();

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  InterfaceVertexLayout();
  glBindVertexArray(0);

  // Plain white, sampled exactly as the textures drawn beside it are (a smooth
  // texture of the cache; the glyph atlases), so that a driver which compiles a
  // pipeline for each kind of lookup (a software rasterizer) needs none of its own.
  whiteTexture_ = MakeMipmappedTexture(2, 2, std::vector<uint8_t>(2 * 2 * 4, 255), true);
  const uint8_t white[1] = {255};
  plainUiTexture_ = MakeCoverageTexture(1, 1, white);
}

Renderer::~Renderer() {
  engine_.drawsFrames(false);
  cache_.reset();
  const GLuint buffers[] = {instanceBuffer_, spriteBuffer_, uiBuffer_};
  glDeleteBuffers(3, buffers);
  const GLuint arrays[] = {spriteVao_, uiVao_, skyVao_};
  glDeleteVertexArrays(3, arrays);
  // LoadFonts may not have made the atlases; GL skips a texture name of 0.
  const GLuint textures[] = {whiteTexture_, plainUiTexture_, regularAtlas_, boldAtlas_};
  glDeleteTextures(4, textures);
}

// Pass the same framebuffer twice to draw straight into it. Two different ones make OnRender copy
// the finished frame from the first to the second, which must have the same size.
void Renderer::SetTarget(int width, int height, unsigned drawFramebuffer, unsigned readFramebuffer) {
  width_ = width;
  height_ = height;
  drawFramebuffer_ = drawFramebuffer;
  readFramebuffer_ = readFramebuffer;
}

// The rectangle's y counts down from the top of the target, the opposite of GL's, so users of it
// convert.
PixelRect Renderer::canvasViewport() const { return FitCanvas(width_, height_, engine_.canvasSize().y); }

void Renderer::LoadFonts() {
  if (fontsTried_) return;
  // Set before the attempt, so a failure is logged once and not again every frame.
  fontsTried_ = true;
  try {
    Fonts& fonts = fontsAhead_.get();
    regular_ = std::move(fonts.regular);
    bold_ = std::move(fonts.bold);
  } catch (const std::exception& e) {
    engine_.log().Error(std::string("labels will not be drawn: ") + e.what());
    // The frame goes on without fonts; the painter is then handed the font pointers as they were.
    return;
  }
  regularAtlas_ = MakeCoverageTexture(regular_->width(), regular_->height(), regular_->pixels().data());
  boldAtlas_ = MakeCoverageTexture(bold_->width(), bold_->height(), bold_->pixels().data());
}

void Renderer::OnRender() {
  // Reset before the early return, so a skipped frame reports zeros and not the previous frame's
  // counts.
  stats_ = {};
  if (width_ <= 0 || height_ <= 0) {
    // A waiting request is answered with an error instead of staying pending until the window has
    // an area again.
    if (!shotPath_.empty()) shotError_ = "no frame is drawn while the window has no area: " + shotPath_;
    shotPath_.clear();
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  // A clear obeys the scissor test and the depth mask, and the sprite pass leaves depth writes
  // off. Both are reset here so that the whole target is cleared, the black bars around the canvas
  // included.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  PixelRect canvas = canvasViewport();
  // GL measures from the bottom: with a height of 1000 and a canvas at y 20 that is 900 high, the
  // viewport starts at 1000 - 20 - 900 = 80.
  glViewport(canvas.x, height_ - canvas.y - canvas.height, canvas.width, canvas.height);

  const Environment* env = engine_.scene().FindObjectOfType<Environment>();
  const EnvironmentSettings sky = env ? env->settings : EnvironmentSettings{};
  if (Camera* camera = Camera::main()) {
    // The camera learns the canvas size before it is asked for its matrices.
    camera->viewportSize(engine_.canvasSize());
    float view[16], projection[16];
    camera->ViewMatrix(view);
    camera->ProjectionMatrix(projection);
    DrawSky(sky, view, projection);
    const CurvedWorld* bend = engine_.scene().FindObjectOfType<CurvedWorld>();
    float bx = bend ? bend->bendX() : 0, by = bend ? bend->bendY() : 0;
    DrawWorld(sky, camera->transform().position(), view, projection, bx, by);
    // Sprites blend over what is already there and test against the world's depth, so they have to
    // follow it.
    DrawSprites(view, projection, bx, by);
  } else {
    // Without a camera just the sky and the interface are drawn.
    DrawSky(sky, nullptr, nullptr);
  }
  DrawInterface();

  // Resolves the samples into the framebuffer that is shown and read. GL requires equal rectangles
  // for this; depth is not needed afterwards and is not copied.
  if (readFramebuffer_ != drawFramebuffer_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  }
  glBindVertexArray(0);
  // Comes after the draws, so what this frame used is already marked with the current frame number
  // and cannot be freed.
  cache_->EndFrame();
  if (!shotPath_.empty()) {
    try {
      SaveScreenshot(shotPath_);
    } catch (const std::exception& e) {
      // A failed save is kept as text, so it does not break off the frame.
      shotError_ = e.what();
    }
    shotPath_.clear();
  }
}

// The picture is taken at the end of the next OnRender. One request is held at a time: a second
// before then replaces the first.
void Renderer::RequestScreenshot(std::string path) {
  shotError_.clear();
  shotPath_ = std::move(path);
}

void Renderer::DrawSky(const EnvironmentSettings& s, const float* view, const float* projection) {
  // The camera's axes in the world (the rows of the view rotation), scaled to
  // the view's half extents; without a camera the view looks level along +z.
  Vec3 right{1, 0, 0}, up{0, 0.577f, 0}, forward{0, 0, 1};
  if (view && projection) {
    const Mat4 v = Mat4::FromArray(view);
    // The projection's x and y scales are the inverse of the view's half extents at distance 1: a
    // scale of 2 gives a half width of 0.5. The 0.577 used without a camera is the tangent of 30
    // degrees, a vertical view of 60.
    right = Vec3{v(0, 0), v(0, 1), v(0, 2)} / projection[0];
    up = Vec3{v(1, 0), v(1, 1), v(1, 2)} / projection[5];
    forward = {v(2, 0), v(2, 1), v(2, 2)};
  }
  ApplyPassState(Pass::Sky);
  skyShader_->Use();
  SetSkyUniforms(*skyShader_, s);
  SetVec3(*skyShader_, "uRayRight", right);
  SetVec3(*skyShader_, "uRayUp", up);
  SetVec3(*skyShader_, "uRayForward", forward);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

void Renderer::DrawWorld(const EnvironmentSettings& s, Vec3 cameraPosition, const float* view, const float* projection,
                         float bendX, float bendY) {
  drawList_.Build(engine_.scene());
  const auto& instances = drawList_.instances();
  // Stored before the early return, so an empty world still reports its counts.
  stats_.worldBatches = drawList_.drawCalls();
  stats_.instances = instances.size();
  if (instances.empty()) return;

  ApplyPassState(Pass::World);
  const ShaderProgram& p = *worldShader_;
  p.Use();
  SetCameraUniforms(p, view, projection, bendX, bendY);
  Vec3 light = s.lightDirection.Normalized();
  glUniform3f(p.Uniform("uLightDirection"), light.x, light.y, light.z);
  SetColor3(p, "uLightColor", s.lightColor);
  SetColor3(p, "uAmbient", s.ambient);
  SetSkyUniforms(p, s);
  SetVec3(p, "uCameraPosition", cameraPosition);
  glUniform2f(p.Uniform("uFogRange"), s.fogStart, s.fogEnd);
  glUniform1i(p.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);

  // The matrices of the whole world go up in one upload; the batches then pick their part by first
  // instance.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Mat4)), instances.data(),
               GL_STREAM_DRAW);
  // Looked up once here, not again for each batch.
  const GLint color = p.Uniform("uColor"), uv = p.Uniform("uUvTransform"), unlit = p.Uniform("uUnlit");
  for (const DrawList::Batch& b : drawList_.batches()) {
    const Material& m = *b.material;
    glUniform4f(color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(uv, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    glUniform1f(unlit, m.unlit ? 1.0f : 0.0f);
    // White leaves the material's colour unchanged where there is no texture.
    glBindTexture(GL_TEXTURE_2D, m.mainTexture ? cache_->Texture(*m.mainTexture) : whiteTexture_);
    const GpuCache::GpuMesh& g = cache_->Mesh(*b.mesh);
    // Bound after the cache call, because a mesh built just now leaves no vertex array bound. The
    // instance pointers are stored in this array, so they are set again for each batch, even when
    // two batches share a mesh.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    InstanceMatrices(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instanceCount));
    ++stats_.drawCalls;
  }
}

void Renderer::DrawSprites(const float* view, const float* projection, float bendX, float bendY) {
  // The vertices depend on the view, so the list is rebuilt for each frame and uploaded whole.
  sprites_.Build(engine_.scene(), Mat4::FromArray(view));
  stats_.particles = sprites_.particleCount();
  const auto& v = sprites_.vertices();
  if (v.empty()) return;
  ApplyPassState(Pass::Sprites);
  spriteShader_->Use();
  SetCameraUniforms(*spriteShader_, view, projection, bendX, bendY);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(SpriteVertex)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  ++stats_.drawCalls;
}

// The painter turns the scene into runs, which are drawn in list order without a shared depth
// test, so later runs cover earlier ones. An interface mesh changes program, state and vertex
// array, and `bound` records that the next flat run must restore them: Regular, Bold, Mesh,
// Regular calls BindInterface twice.
void Renderer::DrawInterface() {
  LoadFonts();
  painter_.Paint(engine_.scene(), {regular_.get(), bold_.get()}, uiList_);
  if (uiList_.runs().empty()) return;
  const auto& v = uiList_.vertices();
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);
  bool bound = false;
  for (const UiDrawList::Run& run : uiList_.runs()) {
    if (run.texture == UiTexture::Mesh) {
      // For a mesh run `first` is an index into the mesh list; for the others it is the first
      // vertex.
      DrawInterfaceMesh(uiList_.meshes()[run.first]);
      bound = false;
      continue;
    }
    if (!bound) BindInterface();
    bound = true;
    unsigned texture = run.texture == UiTexture::Regular ? regularAtlas_
                       : run.texture == UiTexture::Bold  ? boldAtlas_
                                                         : plainUiTexture_;
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
  }
}

void Renderer::BindInterface() {
  ApplyPassState(Pass::Interface);
  uiShader_->Use();
  const Vec2 canvasSize = engine_.canvasSize();
  // Vertices stay in canvas units; the viewport set in OnRender does the scaling to pixels.
  glUniform2f(uiShader_->Uniform("uCanvas"), canvasSize.x, canvasSize.y);
  glUniform1i(uiShader_->Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
}

void Renderer::DrawInterfaceMesh(const UiDrawList::MeshDraw& draw) {
  const PixelRect canvas = canvasViewport();
  // Pixels per canvas unit. The box is rounded outwards so that partly covered pixels stay in: at
  // scale 2, x 10.3 and width 5 give floor(20.6) = 20 to ceil(30.6) = 31, before canvas.x is
  // added. Clamping to the canvas keeps the mesh out of the bars.
  const float scale = static_cast<float>(canvas.width) / kCanvasWidth;
  const int left = std::max(canvas.x, canvas.x + static_cast<int>(std::floor(draw.box.x * scale)));
  const int top = std::max(canvas.y, canvas.y + static_cast<int>(std::floor(draw.box.y * scale)));
  const int right = std::min(canvas.x + canvas.width, canvas.x + static_cast<int>(std::ceil((draw.box.x + draw.box.width) * scale)));
  const int bottom =
      std::min(canvas.y + canvas.height, canvas.y + static_cast<int>(std::ceil((draw.box.y + draw.box.height) * scale)));
  // The box lies outside the canvas or has no area; a negative size would also be an error to
  // glScissor.
  if (right <= left || bottom <= top) return;
  ApplyPassState(Pass::InterfaceMesh);
  // Set before the clear, which then wipes depth inside this box alone. The y is flipped for GL:
  // height 960 and bottom 300 give 660.
  glScissor(left, height_ - bottom, right - left, bottom - top);
  glClear(GL_DEPTH_BUFFER_BIT);

  const ShaderProgram& p = *uiMeshShader_;
  p.Use();
  const Vec2 canvasSize = engine_.canvasSize();
  glUniform2f(p.Uniform("uCanvas"), canvasSize.x, canvasSize.y);
  const float reach = draw.DepthReach();
  // Brings depths within the reach to between -0.5 and 0.5: a reach of 4 gives 0.125. A flat mesh
  // has no reach, and 0 avoids dividing by it.
  glUniform1f(p.Uniform("uDepthScale"), reach > 0 ? 0.5f / reach : 0.0f);
  const Material& m = *draw.material;
  // Material colour and the draw's own tint multiply, alpha included: 0.5 and 0.5 give 0.25.
  glUniform4f(p.Uniform("uColor"), m.color.r * draw.color.r, m.color.g * draw.color.g, m.color.b * draw.color.b,
              m.color.a * draw.color.a);
  glUniform4f(p.Uniform("uUvTransform"), m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
              m.mainTextureOffset.y);
  glUniform1i(p.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m.mainTexture ? cache_->Texture(*m.mainTexture) : whiteTexture_);

  const Mat4 placement = draw.Placement();
  // Replaces the world's matrices, whose draws were issued earlier and keep the old data. The
  // buffer must still be bound at InstanceMatrices; the cache's Mesh leaves it so, even when it
  // builds the mesh.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(Mat4), placement.m.data(), GL_STREAM_DRAW);
  const GpuCache::GpuMesh& g = cache_->Mesh(*draw.mesh);
  glBindVertexArray(g.vao);
  InstanceMatrices(0);
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, 1);
  ++stats_.drawCalls;
  // A frame's resolve into the window is clipped by the scissor too.
  glDisable(GL_SCISSOR_TEST);
}

std::vector<uint8_t> Renderer::ReadPixels() const {
  // Widened before multiplying, so a large frame does not overflow int. A side of 0 gives an empty
  // result and no GL calls.
  std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
  if (rows.empty()) return rows;
  // Reads the resolved framebuffer, since glReadPixels cannot read a multisampled one; the drawing
  // target is bound again afterwards.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  // GL reads bottom row first; callers want the picture the right way up.
  std::vector<uint8_t> flipped(rows.size());
  // With a height of 3, output row 0 is copied from GL's row 2, row 1 from 1 and row 2 from 0.
  const size_t stride = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(&rows[static_cast<size_t>(height_ - 1 - y) * stride], stride, &flipped[static_cast<size_t>(y) * stride]);
  return flipped;
}

// Throws when there is no area to save; OnRender catches that for requested shots, while a direct
// caller handles it.
void Renderer::SaveScreenshot(const std::string& path) const {
  if (width_ <= 0 || height_ <= 0) throw std::runtime_error("no frame has been drawn to save as " + path);
  WritePng(path, width_, height_, ReadPixels());
}

}  // namespace velmo::platform

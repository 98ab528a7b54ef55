/*
 * Draws a single listed combination of pass and texture kind with throwaway GL objects, so that
 * the driver has to build the pipeline for it. DrawOnce takes its program, state and vertex
 * layouts from the same functions as the renderer; a pipeline built with anything else would not
 * be the one a frame asks for. It keeps nothing between calls, so the entries of the list can be
 * drawn in any order and on separate contexts.
 */
#include "platform/backends/gl/FirstFramePipelines.h"

#include <cstdint>

#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/GpuCache.h"
#include "platform/backends/gl/ShaderProgram.h"
#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"
#include "platform/render/SpriteList.h"
#include "platform/widgets/UiDrawList.h"

namespace velmo::platform {
namespace {

// 2x2, so that every lookup the kind allows (its mipmap levels included) is there.
GLuint MakeTexture(TextureKind kind) {
  // Sixteen bytes serve both formats: RGBA reads all of them, coverage just the first four.
  const std::vector<uint8_t> white(2 * 2 * 4, 255);
  switch (kind) {
    // Texture name 0 stands for no texture: binding it unbinds, and deleting it is ignored.
    case TextureKind::None: return 0;
    case TextureKind::Smooth: return MakeMipmappedTexture(2, 2, white, true);
    case TextureKind::Crisp: return MakeMipmappedTexture(2, 2, white, false);
    case TextureKind::Coverage: return MakeCoverageTexture(2, 2, white.data());
  }
  return 0;
}

// Fills whichever buffer is bound to `target`, so the caller binds first.
template <class T>
void Upload(GLenum target, const std::vector<T>& items) {
  glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STATIC_DRAW);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<PassDraw>& FirstFramePipelines() {
  // The longest to build first, so that they get their contexts first.
  static const std::vector<PassDraw> draws = {
      {Pass::InterfaceMesh, TextureKind::Smooth},     {Pass::World, TextureKind::Smooth},
      {Pass::World, TextureKind::Crisp},              {Pass::Sky, TextureKind::None},
      {Pass::Sprites, TextureKind::None},             {Pass::Interface, TextureKind::Coverage},
      {Pass::InterfaceMesh, TextureKind::None, true},
  };
  return draws;
}

void DrawOnce(const PassDraw& draw) {
  // ApplyPassState turns on the scissor test and depth writes; without depth writes the clear
  // would do nothing. One pixel is enough.
  if (draw.scissoredDepthClear) {
    ApplyPassState(draw.pass);
    glScissor(0, 0, 1, 1);
    glClear(GL_DEPTH_BUFFER_BIT);
    glFinish();
    return;
  }
  // Built before the GL objects below, so a throw here leaves none of them behind.
  const auto program = BuildPassProgram(draw.pass);
  GLuint vao = 0, buffers[3] = {};
  glGenVertexArrays(1, &vao);
  glGenBuffers(3, buffers);
  const GLuint vertices = buffers[0], indices = buffers[1], instances = buffers[2];
  // The attribute and index buffer bindings that follow are recorded in this array. A core context
  // needs one bound even for the sky, which has no attributes.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  const GLuint texture = MakeTexture(draw.texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  ApplyPassState(draw.pass);
  program->Use();
  switch (draw.pass) {
    case Pass::Sky: glDrawArrays(GL_TRIANGLES, 0, 3); break;
    case Pass::World:
    case Pass::InterfaceMesh: {
      // The order matters: this fills the vertex buffer bound above, then MeshVertexLayout leaves
      // the instance buffer bound, so the next upload and InstanceMatrices go to that one.
      Upload(GL_ARRAY_BUFFER, std::vector<Vertex>{{{0, 0, 0}, {0, 1, 0}, {0, 0}},
                                                  {{0, 1, 0}, {0, 1, 0}, {0, 1}},
                                                  {{1, 0, 0}, {0, 1, 0}, {1, 0}}});
      MeshVertexLayout(instances);
      Upload(GL_ARRAY_BUFFER, std::vector<Mat4>(1));  // the identity
      InstanceMatrices(0);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
      Upload(GL_ELEMENT_ARRAY_BUFFER, std::vector<uint32_t>{0, 1, 2});
      glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
      break;
    }
    case Pass::Sprites:
      Upload(GL_ARRAY_BUFFER, std::vector<SpriteVertex>(3));
      SpriteVertexLayout();
      glDrawArrays(GL_TRIANGLES, 0, 3);
      break;
    case Pass::Interface:
      Upload(GL_ARRAY_BUFFER, std::vector<UiVertex>(3));
      InterfaceVertexLayout();
      glDrawArrays(GL_TRIANGLES, 0, 3);
      break;
  }
  glFinish();
  glBindVertexArray(0);
  glDeleteTextures(1, &texture);
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &vao);
}

}  // namespace velmo::platform

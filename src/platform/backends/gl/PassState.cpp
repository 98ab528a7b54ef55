/*
 * Turns a pass into its shader program and its GL state, and describes to GL how vertex structs
 * lie in memory. GL state outlives a pass, so ApplyPassState sets both the on and the off switches
 * and passes can follow one another in any order. The layout functions work on whatever vertex
 * array and array buffer are bound, so callers bind those first; mesh draws also need
 * InstanceMatrices before they are issued.
 */
#include "platform/backends/gl/PassState.h"

#include <cstddef>

#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/ShaderProgram.h"
#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/SpriteList.h"
#include "platform/widgets/UiDrawList.h"

namespace velmo::platform {
namespace {

// Records the currently bound array buffer as the attribute's source; `offset` is in bytes and
// travels as a pointer because GL's signature asks for one.
void FloatAttribute(GLuint index, int size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// Less-or-equal lets a surface at the same depth as an earlier one draw over it. Without writes, a
// draw is hidden by what is in front but hides nothing drawn later.
void DepthTested(bool writes) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(writes ? GL_TRUE : GL_FALSE);
}

void BackFacesCulled(bool on) {
  if (!on) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // clockwise front faces: the left-handed world's winding
}

void AlphaBlended(bool on) {
  if (!on) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Colours are expected not to be multiplied by their alpha yet: at alpha 0.25 the result is a
  // quarter of the new colour and three quarters of the old.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

std::unique_ptr<ShaderProgram> BuildPassProgram(Pass pass) {
  using namespace shaders;
  switch (pass) {
    case Pass::Sky: return std::make_unique<ShaderProgram>("sky", kSkyVertex, kSkyFragment);
    case Pass::World: return std::make_unique<ShaderProgram>("world", kWorldVertex, kWorldFragment);
    case Pass::Sprites: return std::make_unique<ShaderProgram>("sprite", kSpriteVertex, kSpriteFragment);
    case Pass::Interface: return std::make_unique<ShaderProgram>("interface", kUiVertex, kUiFragment);
    case Pass::InterfaceMesh:
      return std::make_unique<ShaderProgram>("interface mesh", kUiMeshVertex, kUiMeshFragment);
  }
  // Reached only by a value outside the enumerators.
  return nullptr;
}

void ApplyPassState(Pass pass) {
  switch (pass) {
    case Pass::Sky:
      // With the test off GL writes no depth either, so the world drawn afterwards is not hidden
      // by the sky.
      glDisable(GL_DEPTH_TEST);
      BackFacesCulled(false);
      AlphaBlended(false);
      glDisable(GL_SCISSOR_TEST);
      break;
    case Pass::World:
      DepthTested(true);
      BackFacesCulled(true);
      AlphaBlended(false);
      glDisable(GL_SCISSOR_TEST);
      break;
    case Pass::Sprites:
      DepthTested(false);
      BackFacesCulled(false);
      AlphaBlended(true);
      glDisable(GL_SCISSOR_TEST);
      break;
    case Pass::Interface:
      glDisable(GL_DEPTH_TEST);
      BackFacesCulled(false);
      AlphaBlended(true);
      glDisable(GL_SCISSOR_TEST);
      break;
    case Pass::InterfaceMesh:
      // Its own depth, cleared where it is drawn: the world's is still in the buffer.
      DepthTested(true);
      BackFacesCulled(true);
      AlphaBlended(true);
      glEnable(GL_SCISSOR_TEST);
      break;
  }
}

void MeshVertexLayout(unsigned instanceBuffer) {
  FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
  FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
  FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
  // Attributes 0-2 have already recorded the vertex buffer, so rebinding does not disturb them.
  // The pointers of 3-6 are left to InstanceMatrices, as they change with the batch.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(3 + i);
    // A matrix takes four attributes of four floats; divisor 1 advances them once per instance
    // instead of once per vertex.
    glVertexAttribDivisor(3 + i, 1);
  }
}

// Each attribute names its first float and reads on from there, so the struct's fields must stay
// adjacent and in order.
void SpriteVertexLayout() {
  FloatAttribute(0, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, x));
  FloatAttribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, cornerX));
  FloatAttribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, r));
}

void InterfaceVertexLayout() {
  FloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, x));
  FloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, u));
  FloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, r));
}

// Moving the pointers selects the batch's matrices, since GL 3.3 has no draw call that takes a
// first instance. With 64-byte matrices, firstInstance 2 and i 1 give byte 2 * 64 + 16 = 144.
void InstanceMatrices(size_t firstInstance) {
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<void*>(firstInstance * sizeof(Mat4) + i * 4 * sizeof(float)));
}

}  // namespace velmo::platform

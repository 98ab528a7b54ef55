#include "platform/backends/gl/GpuCache.h"

#include <vector>

#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/PassState.h"
#include "platform/render/MipLevels.h"

namespace velmo::platform {
namespace {
constexpr uint64_t kKeepFrames = 600;
// Every texture mipmaps, crisp ones too: the track's stripes seen edge-on far
// ahead would otherwise shimmer as the ball rolls. The levels are made here
// rather than by glGenerateMipmap: for textures this small that takes
// microseconds, while a driver may build a whole blit pipeline the first time
// it is asked (about 100 ms of shader compiling under a software rasterizer).
void UploadPixels(int width, int height, const std::vector<uint8_t>& rgba) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  MipLevel level{width, height, {}};
  const std::vector<uint8_t>* above = &rgba;
  for (GLint index = 1; level.width > 1 || level.height > 1; ++index) {
    level = HalveRgba(*above, level.width, level.height);
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.pixels.data());
    above = &level.pixels;
  }
}
void UploadPixels(const platform::Texture& t) { UploadPixels(t.width(), t.height(), t.pixels()); }

// A new texture, left bound, with its wrapping and filters.
GLuint NewTexture(GLint wrap, GLint minFilter, GLint magFilter) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  return id;
}
}  // namespace

unsigned MakeMipmappedTexture(int width, int height, const std::vector<uint8_t>& rgba, bool smooth) {
  // Bilinear from the nearest mipmap level: no shimmer, at half a trilinear lookup's cost.
  const GLuint id = NewTexture(GL_REPEAT, GL_LINEAR_MIPMAP_NEAREST, smooth ? GL_LINEAR : GL_NEAREST);
  UploadPixels(width, height, rgba);
  return id;
}

unsigned MakeCoverageTexture(int width, int height, const uint8_t* coverage) {
  const GLuint id = NewTexture(GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
  return id;
}

GpuCache::~GpuCache() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
}

const GpuCache::GpuMesh& GpuCache::Mesh(const platform::Mesh& mesh) {
  auto [it, made] = meshes_.try_emplace(mesh.id());
  GpuMesh& g = it->second;
  g.lastUsed = frame_;
  if (!made) return g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  MeshVertexLayout(instanceBuffer_);
  glGenBuffers(1, &g.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<int>(mesh.indices().size());
  glBindVertexArray(0);
  return g;
}

unsigned GpuCache::Texture(const platform::Texture& texture) {
  auto [it, made] = textures_.try_emplace(texture.id());
  GpuTexture& g = it->second;
  g.lastUsed = frame_;
  if (made) {
    g.id = MakeMipmappedTexture(texture.width(), texture.height(), texture.pixels(), texture.smooth);
    g.version = texture.version();
  } else if (g.version != texture.version()) {
    glBindTexture(GL_TEXTURE_2D, g.id);
    UploadPixels(texture);
    g.version = texture.version();
  }
  return g.id;
}

void GpuCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  std::erase_if(meshes_, [&](auto& entry) {
    const GpuMesh& m = entry.second;
    if (frame_ - m.lastUsed < kKeepFrames) return false;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
    return true;
  });
  std::erase_if(textures_, [&](auto& entry) {
    if (frame_ - entry.second.lastUsed < kKeepFrames) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
}

}  // namespace velmo::platform

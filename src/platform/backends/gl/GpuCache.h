#pragma once
// GL copies of meshes and textures, made on first use and kept while used:
// an entry not drawn for a few seconds' worth of frames is deleted, so meshes
// and textures that the game dropped do not pile up on the GPU.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace velmo::platform {

// A texture made as every texture of the cache is: repeating, mipmapped, its
// close-up lookups smooth or crisp. Returns its name, left bound.
unsigned MakeMipmappedTexture(int width, int height, const std::vector<uint8_t>& rgba, bool smooth);
// A texture made as the interface's are (the glyph atlases, plain white): one
// channel of coverage, smooth, clamped, a single level. Returns its name, left bound.
unsigned MakeCoverageTexture(int width, int height, const uint8_t* coverage);

class GpuCache {
 public:
  struct GpuMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
    uint64_t lastUsed = 0;
  };

  // Instance matrices are read from `instanceBuffer` (attributes 3-6).
  explicit GpuCache(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {}
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh& Mesh(const platform::Mesh& mesh);
  unsigned Texture(const platform::Texture& texture);
  // Call once a frame; frees what has not been used for a while.
  void EndFrame();

 private:
  struct GpuTexture {
    unsigned id = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
  };
  unsigned instanceBuffer_;
  uint64_t frame_ = 1;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
};

}  // namespace velmo::platform

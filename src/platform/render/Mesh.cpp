/*
 * Takes over the vertex and index data, numbers the mesh, checks its indices and measures its
 * bounds.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace velmo::platform {
namespace {
// Atomic, so meshes built on different threads still get different ids.
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(NextMeshId()) {
  if (indices_.size() % 3 != 0)
    throw std::invalid_argument("mesh index count " + std::to_string(indices_.size()) + " is not a multiple of 3");
  for (uint32_t i : indices_)
    if (i >= vertices_.size())
      throw std::invalid_argument("mesh index " + std::to_string(i) + " is past the " +
                                  std::to_string(vertices_.size()) + " vertices");
  // With no vertices the bounds stay zero; any index would already have thrown above.
  if (vertices_.empty()) return;
  // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
  // it.
  min_ = max_ = vertices_[0].position;
  for (const Vertex& v : vertices_) {
    min_ = {std::min(min_.x, v.position.x), std::min(min_.y, v.position.y), std::min(min_.z, v.position.z)};
    max_ = {std::max(max_.x, v.position.x), std::max(max_.y, v.position.y), std::max(max_.z, v.position.z)};
  }
}

}  // namespace velmo::platform

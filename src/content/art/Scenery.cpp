/*
 * Assembles trees, an island and a cloud from simple solids, each merged into one mesh. Parts of
 * the land pieces carry a palette coordinate that picks their colour from the one texture Make
 * builds, so the swatch order and that palette must agree.
 */
#include "content/art/Scenery.h"

#include <vector>

#include "content/art/Textures.h"
#include "platform/render/MeshShapes.h"

namespace velmo::content::art {
namespace {

using platform::Color;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;
using platform::shapes::Placed;

// The order must match the colour list given to Palette in Make; kSwatches, being last, is the
// count.
enum Swatch { kGrass, kLeaves, kBark, kEarth, kSwatches };

Vec2 At(Swatch s) { return PaletteUv(s, kSwatches); }

// A trunk and a cone of leaves, standing on `foot`, `height` tall in all.
void AddTree(std::vector<Placed>& parts, Vec3 foot, float height) {
  static const platform::MeshPtr trunk = platform::shapes::Cylinder(0.5f, 1, 7);
  static const platform::MeshPtr crown = platform::shapes::Cone(0.5f, 1, 7);
  // The shares add up to 1.05, so the crown overlaps the trunk: at height 3 the trunk ends at 0.9
  // and the crown starts at 0.75.
  const float trunkHeight = height * 0.3f, crownHeight = height * 0.75f;
  parts.push_back({trunk, foot + Vec3{0, trunkHeight / 2, 0}, {}, {height * 0.12f, trunkHeight, height * 0.12f},
                   At(kBark)});
  parts.push_back({crown, foot + Vec3{0, height - crownHeight / 2, 0}, {}, {height * 0.55f, crownHeight, height * 0.55f},
                   At(kLeaves)});
}

platform::MeshPtr Tree() {
  std::vector<Placed> parts;
  AddTree(parts, {}, 3);
  return platform::shapes::Combine(parts);
}

platform::MeshPtr Island() {
  std::vector<Placed> parts;
  // Centred at -0.3 and 0.6 thick, the grass has its top at y = 0 and its underside at -0.6, where
  // the earth cone begins.
  parts.push_back({platform::shapes::Cylinder(3.2f, 0.6f, 10), {0, -0.3f, 0}, {}, {1, 1, 1}, At(kGrass)});
  // The earth: a cone hanging point down under the grass.
  parts.push_back({platform::shapes::Cone(3.1f, 3.2f, 10), {0, -2.2f, 0}, Quat::Euler(180, 0, 0), {1, 1, 1}, At(kEarth)});
  AddTree(parts, {-1.1f, 0, 0.7f}, 4.6f);
  AddTree(parts, {1.3f, 0, -0.5f}, 3.4f);
  AddTree(parts, {0.4f, 0, 1.9f}, 2.6f);
  return platform::shapes::Combine(parts);
}

platform::MeshPtr Cloud() {
  // The puff is 1 across, so the scales below are sizes in world units.
  const platform::MeshPtr puff = platform::shapes::Sphere(0.5f, 12, 8);
  return platform::shapes::Combine({
      {puff, {0, 0, 0}, {}, {3.4f, 2.0f, 2.6f}},
      {puff, {2.1f, -0.3f, 0.3f}, {}, {2.6f, 1.5f, 2.1f}},
      {puff, {-2.0f, -0.4f, -0.2f}, {}, {2.4f, 1.4f, 2.0f}},
      {puff, {0.7f, 0.6f, -0.4f}, {}, {2.0f, 1.6f, 1.8f}},
  });
}

Scenery Make() {
  Scenery s;
  s.tree = Tree();
  s.island = Island();
  s.cloud = Cloud();
  s.land = platform::MakeMaterial(Color::Hex(0xffffff), Palette({Color::Hex(0x7ee07a), Color::Hex(0x3fbf6a),
                                                                 Color::Hex(0xb07a4f), Color::Hex(0xb98a6a)}));
  s.cloudMaterial = platform::MakeMaterial(Color::Hex(0xffffff));
  return s;
}

}  // namespace

const Scenery& Scenery::Get() {
  // Built on the first call and shared by later ones.
  static const Scenery scenery = Make();
  return scenery;
}

}  // namespace velmo::content::art

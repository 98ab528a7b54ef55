#pragma once
// The track's shared materials and procedural textures, made once per process.

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace velmo::content::track {

struct TrackLook {
  std::shared_ptr<platform::Material> world;  // the surface; its texture is the world skin
  std::shared_ptr<platform::Material> edge;
  std::shared_ptr<platform::Material> gem;
  std::shared_ptr<platform::Material> cash;
  std::shared_ptr<platform::Material> speedPad;
  std::shared_ptr<platform::Material> launchPad;
  std::shared_ptr<platform::Material> hazard;
  std::shared_ptr<platform::Material> trap;
  std::shared_ptr<platform::Material> gate;
  std::shared_ptr<platform::Material> sign;
  std::shared_ptr<platform::Material> building;
  std::shared_ptr<platform::Material> decor;

  platform::MeshPtr gemMesh;
  platform::MeshPtr cashMesh;     // what gems turn into once the cash box is hit
  platform::MeshPtr cashBoxMesh;  // kCashBoxSide on a side, centred; `cash` is its palette

  std::shared_ptr<const platform::Texture> defaultSkin;
  std::vector<std::shared_ptr<const platform::Texture>> skins;
  // Entry k - 1 names level k.
  std::vector<std::shared_ptr<const platform::Texture>> levelSigns;

  static const TrackLook& Get();
};

inline constexpr float kCashBoxSide = 1.4f;

}  // namespace velmo::content::track
